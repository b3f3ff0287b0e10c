#pragma once

#include <functional>

// Requests to end the program without a window being closed (a logout, a
// kill, Ctrl+C, a terminal gone), delivered by the event loop.
class IEndRequests {
public:
    virtual ~IEndRequests() = default;
    // What a request does; without a handler it ends the event loop.
    virtual void setHandler(std::function<void()> handler) = 0;
};

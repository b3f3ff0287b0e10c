#pragma once

#include <functional>

// Requests from the system or the user to end the program without a window
// being closed (a logout, a kill, Ctrl+C, a terminal gone), delivered on the
// program's thread by its event loop.
class IEndRequests {
public:
    virtual ~IEndRequests() = default;
    // What a request does; without a handler it ends the event loop.
    virtual void setHandler(std::function<void()> handler) = 0;
};

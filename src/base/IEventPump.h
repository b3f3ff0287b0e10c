#pragma once

// Processes all pending events of the program's event loop and returns.
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void processMessages() = 0;
};

#pragma once

// Delivers the pending events of the program's event loop and returns.
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void deliverPendingEvents() = 0;
};

#pragma once

#include <cstdint>

// How the program waits while its alarm sounds: events go on being delivered
// (a close of the window, the tray menu's Close, timers), but user input only
// where the alarm lets it in.
class IAlarmWait {
public:
    virtual ~IAlarmWait() = default;
    // Processes the events that are pending or come within ms milliseconds
    // and returns; with userInput false, the program's windows take no user
    // input meanwhile (it is dropped), though a request to close them and the
    // tray menu still come through. False once the program is ending (its
    // event loop was told to exit): the alarm then stops at once.
    virtual bool wait(std::uint32_t ms, bool userInput) = 0;
};

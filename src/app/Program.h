#pragma once

#include "widgets/timerwindow/TimerWindow.h"

#include <functional>
#include <memory>

class IEndRequests;

namespace Program {

struct Parts {
    // The timer window's; its settings dialog is the program's own.
    TimerWindowDependencies window;
    // The notification-area icon, there from the window's creation to its end; none without it.
    std::function<std::unique_ptr<QObject>(QMainWindow &window)> createTrayIcon{};
    std::function<int()> exec; // the event loop
    IEndRequests &endRequests; // a logout or kill
};

// The program's run: creates the windows, shows the timer window with its
// start-up sequence and runs the event loop; the exit code is the event loop's.
int run(Parts parts);

} // namespace Program

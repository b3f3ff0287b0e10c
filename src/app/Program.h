#pragma once

#include "settings/SettingsLocation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class IAlarmNotifier;
class IAlarmSound;
class IApplication;
class IEndRequests;
class ILauncherEntry;
class IMessageBoxes;
class ITrayIcon;
class QMainWindow;

// The program's entry: sets the title, creates the windows, shows the timer
// window and runs the event loop.
namespace Program {

struct Parts {
    IMessageBoxes &messageBoxes;
    IAlarmSound &sound;
    std::function<std::unique_ptr<ITrayIcon>(QMainWindow &window, IApplication &application)> createTrayIcon;
    SettingsLocation settingsLocation;
    QStringList arguments;                   // without the program name and Qt's own options
    std::function<int()> exec;               // the event loop
    IAlarmNotifier *alarmNotifier = nullptr; // the alarm's notice on the desktop, if any
    ILauncherEntry *launcherEntry = nullptr; // the task-bar entry's progress, if any
    IEndRequests *endRequests = nullptr;     // a logout or kill, if heard of
};

// The run time to start with at once: the command line's argument when there
// is exactly one.
std::optional<QString> runTimeArgument(const QStringList &arguments);

// Shows the timer window with its start-up sequence and runs the event loop;
// the exit code is the event loop's.
int run(const Parts &parts);

} // namespace Program

#include "app/Program.h"

#include "base/ErrorBox.h"
#include "base/HandlerGuard.h"
#include "desktop/Application.h"
#include "desktop/ITrayIcon.h"
#include "desktop/WindowSystem.h"
#include "widgets/HelpWindow.h"
#include "widgets/SettingsDialog.h"
#include "widgets/TimerWindow.h"

#include <QScopeGuard>

namespace Program {

std::optional<QString> runTimeArgument(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    return arguments.first();
}

int run(const Parts &parts)
{
    Application application(QStringLiteral("Zieh"));
    ErrorBox errorBox(parts.messageBoxes, application);
    HandlerGuard::setReporter([&errorBox](const QString &message) { errorBox.show(message); });
    const auto unsetReporter = qScopeGuard([] { HandlerGuard::setReporter({}); });

    // The settings dialog and the help window: hidden until asked for, and
    // there until the end, so that they keep what they hold.
    HelpWindow helpWindow;
    SettingsDialog settingsDialog(helpWindow, parts.sound);
    TimerWindow timerWindow(TimerWindowDependencies{
        .application = application,
        .messageBoxes = parts.messageBoxes,
        .sound = parts.sound,
        .createTrayIcon = [&](QMainWindow &window) { return parts.createTrayIcon(window, application); },
        .settingsLocation = parts.settingsLocation,
        .runTimeArgument = runTimeArgument(parts.arguments),
        .settingsDialog = &settingsDialog,
        .alarmNotifier = parts.alarmNotifier,
        .managesOwnWindow = WindowSystem::managesOwnWindows(),
    });
    application.setMainWindow(&timerWindow);
    timerWindow.startUp();
    return parts.exec();
}

} // namespace Program

#include "app/Program.h"

#include "base/AppError.h"
#include "base/ErrorBox.h"
#include "base/HandlerGuard.h"
#include "base/IMessageBoxes.h"
#include "desktop/Application.h"
#include "desktop/ITrayIcon.h"
#include "desktop/WindowSystem.h"
#include "widgets/SettingsDialogOnDemand.h"
#include "widgets/TimerWindow.h"

#include <QScopeGuard>

#include <exception>
#include <memory>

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

    // The settings dialog and its help window: built when first asked for,
    // then there until the end, so that they keep what they hold.
    SettingsDialogOnDemand settingsDialog(parts.sound);
    std::unique_ptr<TimerWindow> timerWindow;
    try {
        timerWindow = std::make_unique<TimerWindow>(TimerWindowDependencies{
            application,
            parts.messageBoxes,
            parts.sound,
            [&](QMainWindow &window) { return parts.createTrayIcon(window, application); },
            parts.settingsLocation,
            runTimeArgument(parts.arguments),
            &settingsDialog,
            nullptr,
            parts.alarmNotifier,
            WindowSystem::managesOwnWindows(),
            parts.launcherEntry,
        });
    } catch (const AppError &e) {
        parts.messageBoxes.showFatal(e.message());
        return 1;
    } catch (const std::exception &e) {
        parts.messageBoxes.showFatal(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    application.setMainWindow(timerWindow.get());
    timerWindow->show();
    return parts.exec();
}

} // namespace Program

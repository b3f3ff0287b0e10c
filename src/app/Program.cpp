#include "app/Program.h"

#include "base/HandlerGuard.h"
#include "desktop/Application.h"
#include "desktop/IEndRequests.h"
#include "widgets/common/ErrorBox.h"
#include "widgets/settingsdialog/SettingsDialogOnDemand.h"
#include "widgets/timerwindow/TimerWindow.h"

#include <QScopeGuard>

int Program::run(Parts parts)
{
    Application &application = parts.window.application;
    ErrorBox errorBox(parts.window.messageBoxes, application);
    HandlerGuard::setReporter([&errorBox](const QString &message) { errorBox.show(message); });
    const auto unsetReporter = qScopeGuard([] { HandlerGuard::setReporter({}); });

    // The settings dialog and its help window: built when first asked for,
    // then there until the end, so that they keep what they hold.
    SettingsDialogOnDemand settingsDialog(parts.window.sound);
    parts.window.settingsDialog = &settingsDialog;
    TimerWindow timerWindow(parts.window);
    const std::unique_ptr<QObject> trayIcon =
        parts.createTrayIcon ? parts.createTrayIcon(timerWindow) : nullptr;
    application.setMainWindow(&timerWindow);
    // Ends the program as a close of the window does: its place is saved, the
    // task-bar entry cleared and the notice withdrawn. Open boxes and dialogs
    // end as cancelled first.
    parts.endRequests.setHandler([&] {
        application.closeModalWindows();
        timerWindow.close();
    });
    const auto unsetEndHandler = qScopeGuard([&parts] { parts.endRequests.setHandler({}); });
    timerWindow.startUp();
    // Closed during start-up: in a message box of it, or while a save waited
    // for another program. The event loop would no longer hear of it.
    if (application.terminated())
        return 0;
    return parts.exec();
}

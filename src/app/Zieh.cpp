/*
 * Wires up the application object, error reporting and timer window, then runs the event loop and
 * returns its exit code. A window that cannot be built ends in a fatal message and exit code 1.
 */
#include "Zieh.h"

#include "AppError.h"
#include "Application.h"
#include "ErrorBox.h"
#include "HandlerGuard.h"
#include "IMessageBoxes.h"
#include "ITrayIcon.h"
#include "Wecker1.h"

#include <QScopeGuard>

#include <exception>
#include <memory>

namespace Zieh {

int run(const Parts &parts)
{
    Application application(QStringLiteral("Zieh"));
    ErrorBox errorBox(parts.messageBoxes, application);
    HandlerGuard::setReporter([&errorBox](const QString &message) { errorBox.show(message); });
    // Declared after errorBox, so it clears the reporter before the box that the reporter refers
    // to is destroyed.
    const auto unsetReporter = qScopeGuard([] { HandlerGuard::setReporter({}); });

    std::unique_ptr<TWeckerFormular> weckerFormular;
    try {
        weckerFormular = std::make_unique<TWeckerFormular>(WeckerDependencies{
            application,
            parts.messageBoxes,
            parts.sound,
            [&](QMainWindow &window) { return parts.createTrayIcon(window, application); },
            parts.programDir,
            parts.arguments,
        });
    } catch (const AppError &e) {
        parts.messageBoxes.showFatal(e.message());
        return 1;
    } catch (const std::exception &e) {
        parts.messageBoxes.showFatal(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    application.setMainWindow(weckerFormular.get());
    // Showing the window runs its start-up sequence, which may start a countdown before exec() is
    // reached.
    weckerFormular->show();
    return parts.exec();
}

} // namespace Zieh

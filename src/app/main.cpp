#include "app/Program.h"
#include "platform/DesktopNotifier.h"
#include "platform/DisplayCheck.h"
#include "platform/GuardedApplication.h"
#include "platform/Icons.h"
#include "platform/ProgramDir.h"
#include "platform/QtEventPump.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTrayIcon.h"
#include "settings/SettingsLocation.h"
#include "sound/AlarmSound.h"

#include <QMainWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Without a window system Qt would abort with a message in English.
    if (!DisplayCheck::windowSystemReachable(argc, argv)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(DisplayCheck::message()));
        return 1;
    }
    DisplayCheck::catchPlatformFailure();
    GuardedApplication app(argc, argv); // takes Qt's own options out of argv
    DisplayCheck::releasePlatformFailure();
    app.setWindowIcon(Icons::appIcon());
    // The installed desktop entry: Wayland desktops take the icon and name from it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZIEHWART_APP_ID));
    QtMessageBoxes messageBoxes;
    QtEventPump events;
    AlarmSound sound(events);
    DesktopNotifier notifier(QDBusConnection::sessionBus(), QStringLiteral(ZIEHWART_APP_ID));

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return Program::run({
        messageBoxes,
        sound,
        [](QMainWindow &window, IApplication &application) {
            return std::make_unique<QtTrayIcon>(window, application);
        },
        SettingsLocation::choose(programDir(), SettingsLocation::userDirOfThisUser()),
        arguments,
        [] { return QApplication::exec(); },
        &notifier,
    });
}

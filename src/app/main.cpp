#include "app/CommandLine.h"
#include "app/Program.h"
#include "base/ProgramDir.h"
#include "desktop/Application.h"
#include "desktop/DesktopNotifier.h"
#include "desktop/EndSignals.h"
#include "desktop/GuardedApplication.h"
#include "desktop/LauncherEntry.h"
#include "desktop/QtTrayIcon.h"
#include "desktop/SessionBus.h"
#include "desktop/WindowSystem.h"
#include "settings/SettingsLocation.h"
#include "sound/AlarmSound.h"
#include "widgets/common/DeferredExtensionArrows.h"
#include "widgets/common/Icons.h"
#include "widgets/common/QtMessageBoxes.h"

#include <QMainWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    // "--help" and "--version" answer on stdout, also where there is no window system.
    if (const std::optional<QString> answer = CommandLine::answer(argc, argv)) {
        std::fputs(answer->toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    WindowSystem::choosePlatform();
    // Without a window system Qt would abort with a message in English.
    if (!WindowSystem::reachable(argc, argv)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(WindowSystem::unreachableMessage()));
        return 1;
    }
    // Asked while no other thread runs: a bus that never answers holds no one.
    const SessionBus::State sessionBus = SessionBus::find();
    WindowSystem::catchPlatformFailure();
    GuardedApplication app(argc, argv); // takes Qt's own options out of argv
    WindowSystem::releasePlatformFailure();
    // Heard from here on; handled, as a close of the window, once it is there.
    EndSignals endSignals;
    QApplication::setStyle(new DeferredExtensionArrows(QApplication::style()));
    app.installGerman();
    app.setWindowIcon(Icons::appIcon());
    // The installed desktop entry: Wayland desktops take the icon and name from it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZIEHWART_APP_ID));
    QtMessageBoxes messageBoxes;
    Application application(QStringLiteral("Zieh"));
    AlarmSound sound(application);
    const QDBusConnection bus = SessionBus::connection();
    DesktopNotifier notifier(bus, QStringLiteral(ZIEHWART_APP_ID), Icons::appIcon().pixmap(64).toImage(),
                             SessionBus::missingReason(sessionBus));
    LauncherEntry launcherEntry(bus, QStringLiteral(ZIEHWART_APP_ID));

    return Program::run({
        .window =
            {
                .application = application,
                .messageBoxes = messageBoxes,
                .sound = sound,
                .settingsLocation =
                    SettingsLocation::choose(programDir(), SettingsLocation::userDirOfThisUser()),
                .runTimeArgument = CommandLine::loneArgument(QCoreApplication::arguments().mid(1)),
                .alarmNotifier = &notifier,
                .managesOwnWindow = WindowSystem::managesOwnWindows(),
                .launcherEntry = &launcherEntry,
            },
        .createTrayIcon =
            [&application](QMainWindow &window) { return std::make_unique<QtTrayIcon>(window, application); },
        .exec = [] { return QApplication::exec(); },
        .endRequests = endSignals,
    });
}

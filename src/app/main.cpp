// SDL must not take over main(); on Linux it never does, on Windows it would.
#define SDL_MAIN_HANDLED

#include "AlarmSound.h"
#include "GuardedApplication.h"
#include "ProgramDir.h"
#include "QtMessageBoxes.h"
#include "QtTrayIcon.h"
#include "Zieh.h"

#include <QMainWindow>
#include "QtEventPump.h"
#include "ZiehIcons.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv); // takes Qt's own options out of argv
    app.setWindowIcon(ZiehAppIcon());
    QtMessageBoxes messageBoxes;
    QtEventPump events;
    AlarmSound sound(events);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return Zieh::run({
        messageBoxes,
        sound,
        [](QMainWindow &window, IApplication &application) {
            return std::make_unique<QtTrayIcon>(window, application);
        },
        programDir(),
        arguments,
        [] { return QApplication::exec(); },
    });
}

#pragma once

#include <QString>
#include <QStringList>

// Whether the program can reach a window system, asked before the
// application object is made: without one, Qt ends the program with an
// abort and a message in English. Only X11 and Wayland, which Qt takes on
// Linux when nothing else is asked for, are checked; any other platform
// named with "-platform" or QT_QPA_PLATFORM (offscreen, eglfs, vnc …) is
// left to Qt.
class DisplayCheck {
public:
    struct Environment {
        QString qpaPlatform;         // QT_QPA_PLATFORM, possibly a list "wayland;xcb"
        bool x11Display = false;     // DISPLAY is set and not empty
        bool waylandDisplay = false; // WAYLAND_DISPLAY is set, or Wayland's default socket is there
    };

    // arguments: the command line as given, with Qt's own options still in it.
    static bool windowSystemReachable(const QStringList &arguments, const Environment &environment);

    // For this process: its command line and environment.
    static bool windowSystemReachable(int argc, char **argv);

    // What the program says on stderr before it ends with code 1.
    static QString message();

    // Until the application object is made: a fatal error from Qt (a display
    // that is named but cannot be reached, no usable platform plugin) ends
    // the program with message() and code 1 instead of an abort.
    static void catchPlatformFailure();
    static void releasePlatformFailure();
};

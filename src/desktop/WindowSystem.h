#pragma once

#include <QString>
#include <QStringList>

// The window system: which one the program takes and whether it is there,
// asked before the application object is made (without one, Qt ends the
// program with an abort and a message in English), and what it lets a program
// do with its own windows.
class WindowSystem {
public:
    // Whether the program takes X11 (XWayland) in a Wayland session, given
    // XDG_CURRENT_DESKTOP, whether WAYLAND_DISPLAY and DISPLAY are set, and
    // whether a platform was asked for (QT_QPA_PLATFORM): on GNOME Shell,
    // whose mutter lets no Wayland client bring its window back (only a
    // click does), while an X11 window there comes back at the alarm, with
    // its icon and with mutter's own title bar.
    static bool prefersX11(QStringView currentDesktop, bool wayland, bool x11, bool platformAsked);
    // prefersX11() for this process's environment, taken as QT_QPA_PLATFORM=xcb.
    static void choosePlatform();

    // Whether Qt reaches X11 or Wayland, which it takes on Linux when nothing
    // else is asked for; any other platform named with "-platform" or
    // QT_QPA_PLATFORM (offscreen, eglfs, vnc …) is left to Qt. arguments: the
    // command line with Qt's own options still in it; qpaPlatform: possibly a
    // list "wayland;xcb"; wayland: WAYLAND_DISPLAY set, or Wayland's default
    // socket there.
    static bool reachable(const QStringList &arguments, const QString &qpaPlatform, bool x11, bool wayland);
    // For this process: its command line and environment.
    static bool reachable(int argc, char **argv);
    // What the program says on stderr before it ends with code 1.
    static QString unreachableMessage();
    // Until the application object is made: a fatal error from Qt (a display
    // that is named but cannot be reached, no usable platform plugin) ends
    // the program with unreachableMessage() and code 1 instead of an abort.
    static void catchPlatformFailure();
    static void releasePlatformFailure();

    // False under Wayland: a program neither learns where its window is nor
    // places it, and may not restore or raise it on its own.
    static bool managesOwnWindows();
};

#pragma once

#include <QString>
#include <QStringList>

// The window system: which one the program takes and whether it is there,
// asked before the application object is made (without one, Qt would abort
// with a message in English), and what it lets a program do with its windows.
class WindowSystem {
public:
    // Whether the program takes X11 (XWayland) in a Wayland session: on GNOME
    // Shell, whose mutter lets no Wayland client bring its window back (only a
    // click does), while an X11 window there comes back at the alarm, with its
    // icon and mutter's own title bar. platformAsked: QT_QPA_PLATFORM is set.
    static bool prefersX11(QStringView currentDesktop, bool wayland, bool x11, bool platformAsked);
    // prefersX11() for this process, taken as QT_QPA_PLATFORM=xcb.
    static void choosePlatform();

    // Whether Qt reaches X11 or Wayland, its choice on Linux; any other
    // platform named with "-platform" or QT_QPA_PLATFORM (offscreen, vnc …) is
    // left to Qt. arguments: with Qt's options still in; qpaPlatform: possibly
    // a list "wayland;xcb"; wayland: WAYLAND_DISPLAY set, or its default socket.
    static bool reachable(const QStringList &arguments, const QString &qpaPlatform, bool x11, bool wayland);
    static bool reachable(int argc, char **argv); // this process's
    static QString unreachableMessage();          // for stderr, before the end with code 1
    // Until the application object is made: a fatal error from Qt (a display
    // named but out of reach, no usable platform plugin) ends the program with
    // unreachableMessage() and code 1 instead of an abort.
    static void catchPlatformFailure();
    static void releasePlatformFailure();

    // False under Wayland: a program neither learns where its window is nor
    // places it, and may not restore or raise it on its own.
    static bool managesOwnWindows();
};

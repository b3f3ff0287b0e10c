#pragma once

#include <QStringView>

// What the window system lets a program do with its own windows.
class WindowSystem {
public:
    // False under Wayland: a program neither learns where its window is nor
    // places it, and may not restore or raise it on its own.
    static bool managesOwnWindows();

    // Whether the program takes X11 (XWayland) in a Wayland session, given
    // XDG_CURRENT_DESKTOP, whether WAYLAND_DISPLAY and DISPLAY are set, and
    // whether a platform was asked for (QT_QPA_PLATFORM): on GNOME Shell,
    // whose mutter lets no Wayland client bring its window back (only a
    // click does), while an X11 window there comes back at the alarm, with
    // its icon and with mutter's own title bar.
    static bool prefersX11(QStringView currentDesktop, bool wayland, bool x11, bool platformAsked);

    // Before the application object is made: prefersX11() for this
    // process's environment, taken as QT_QPA_PLATFORM=xcb.
    static void choosePlatform();
};

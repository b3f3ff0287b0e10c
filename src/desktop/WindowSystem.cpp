#include "desktop/WindowSystem.h"

#include <QGuiApplication>

#include <algorithm>

bool WindowSystem::managesOwnWindows()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

bool WindowSystem::prefersX11(QStringView currentDesktop, bool wayland, bool x11, bool platformAsked)
{
    if (!wayland || !x11 || platformAsked)
        return false;
    const auto desktops = currentDesktop.split(u':');
    return std::any_of(desktops.begin(), desktops.end(), [](QStringView desktop) {
        return desktop.compare(u"GNOME", Qt::CaseInsensitive) == 0;
    });
}

void WindowSystem::choosePlatform()
{
    if (prefersX11(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                   !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), !qEnvironmentVariableIsEmpty("DISPLAY"),
                   !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

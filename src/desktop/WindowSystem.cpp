/*
 * Tells Wayland by the platform name's prefix, so "wayland-egl" counts too.
 */
#include "desktop/WindowSystem.h"

#include <QGuiApplication>

bool WindowSystem::managesOwnWindows()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

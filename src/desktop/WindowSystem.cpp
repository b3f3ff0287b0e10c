/*
 * Settles, from environment variables and command-line arguments, which platform Qt should load
 * and whether a display for it seems to be there, without connecting to one. choosePlatform() may
 * set QT_QPA_PLATFORM, which reachable() reads, so it has to run first, and before the application
 * object. A display that is named but dead still passes; the handler from catchPlatformFailure()
 * covers that until releasePlatformFailure() restores the earlier one.
 */
#include "desktop/WindowSystem.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own options that choose the platform or the X11 display; Qt takes
// them with one dash or two, and the last one given counts.
bool isOption(QStringView argument, QStringView name)
{
    // Drops one dash of two, so "--platform" and "-platform" both end up compared as "platform".
    if (argument.startsWith(u"--"))
        argument = argument.sliced(1);
    return argument.startsWith(u'-') && argument.sliced(1) == name;
}

bool platformReachable(QStringView platform, bool x11, bool wayland)
{
    // Without a colon indexOf() gives -1, and left(-1) keeps the whole text.
    const QStringView name = platform.left(platform.indexOf(u':')).trimmed(); // options after ':'
    if (name == u"xcb")
        return x11;
    // Matched as a prefix, so "wayland-egl" counts too.
    if (name.startsWith(u"wayland"))
        return wayland;
    return !name.isEmpty(); // anything else is Qt's to judge
}

QtMessageHandler g_previousHandler = nullptr; // Qt's default where none was installed

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(WindowSystem::unreachableMessage()));
        std::fflush(stderr);
        // _Exit() runs no destructors or atexit handlers and need not flush streams, hence the
        // fflush() before it.
        std::_Exit(1);
    }
    g_previousHandler(type, context, text);
}

} // namespace

bool WindowSystem::prefersX11(QStringView currentDesktop, bool wayland, bool x11, bool platformAsked)
{
    // The desktop variable may be a colon-separated list: "ubuntu:GNOME" matches by its second
    // entry.
    return wayland && x11 && !platformAsked &&
           currentDesktop.toString().split(u':').contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

void WindowSystem::choosePlatform()
{
    if (prefersX11(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                   !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), !qEnvironmentVariableIsEmpty("DISPLAY"),
                   !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool WindowSystem::reachable(const QStringList &arguments, const QString &qpaPlatform, bool x11, bool wayland)
{
    QString platform = qpaPlatform;
    // Starts after the program name; an option in last place has no value and is ignored.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isOption(arguments[i], u"platform"))
            platform = arguments[++i];
        else if (isOption(arguments[i], u"display"))
            x11 = !arguments[++i].isEmpty();
    }
    if (platform.trimmed().isEmpty()) // Qt's default: X11, or Wayland in a Wayland session
        return x11 || wayland;
    // One reachable candidate is enough: "wayland;xcb" with only X11 there gives false, then true.
    return std::ranges::any_of(platform.split(u';'), [&](const QString &candidate) { // tried in turn
        return platformReachable(candidate, x11, wayland);
    });
}

bool WindowSystem::reachable(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/wayland-0")));
    return reachable(arguments, qEnvironmentVariable("QT_QPA_PLATFORM"),
                     !qEnvironmentVariableIsEmpty("DISPLAY"), wayland);
}

QString WindowSystem::unreachableMessage()
{
    return QStringLiteral("Zieh: Keine grafische Oberfläche gefunden. Zieh braucht eine laufende "
                          "Desktop-Sitzung (X11 oder Wayland; DISPLAY bzw. WAYLAND_DISPLAY).");
}

void WindowSystem::catchPlatformFailure()
{
    g_previousHandler = qInstallMessageHandler(onMessage);
}

void WindowSystem::releasePlatformFailure()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

bool WindowSystem::managesOwnWindows()
{
    // Needs the application object: before it the platform name is empty and this returns true.
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

/*
 * Decides from the command line and the environment whether a window system can be expected,
 * before Qt tries to connect. The static functions share g_previousHandler: catchPlatformFailure()
 * saves the earlier message handler there, onMessage() forwards non-fatal messages to it, and
 * releasePlatformFailure() puts it back.
 */
#include "desktop/DisplayCheck.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own options that choose the platform or the X11 display; Qt takes
// them with one dash or two, and the last one given counts.
bool isOption(QStringView argument, QStringView name)
{
    // "--platform" loses one dash here and then compares like "-platform".
    if (argument.startsWith(u"--"))
        argument = argument.sliced(1);
    return argument.startsWith(u'-') && argument.sliced(1) == name;
}

bool platformReachable(QStringView platform, bool x11, bool wayland)
{
    // Without a ':' indexOf() gives -1, for which left() returns the whole text.
    const QStringView name = platform.left(platform.indexOf(u':')).trimmed(); // options after ':'
    if (name == u"xcb")
        return x11;
    if (name.startsWith(u"wayland"))
        return wayland;
    return !name.isEmpty(); // anything else is Qt's to judge
}

QtMessageHandler g_previousHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt aborts once a handler returns from a fatal message, so the process has to end here;
    // _Exit() runs no destructors or atexit handlers.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(DisplayCheck::message()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
}

} // namespace

bool DisplayCheck::windowSystemReachable(const QStringList &arguments, const Environment &environment)
{
    QString platform = environment.qpaPlatform;
    bool x11 = environment.x11Display;
    // Starts behind the program name and stops before the last argument, so an option without a
    // value is ignored. A value is skipped once read, and later options overwrite earlier ones.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isOption(arguments[i], u"platform"))
            platform = arguments[++i];
        else if (isOption(arguments[i], u"display"))
            x11 = !arguments[++i].isEmpty();
    }
    if (platform.trimmed().isEmpty()) // Qt's default: X11, or Wayland in a Wayland session
        return x11 || environment.waylandDisplay;
    // One reachable candidate is enough: "wayland;xcb" with only DISPLAY set fails for wayland,
    // then succeeds for xcb.
    const QStringList candidates = platform.split(u';'); // tried in turn
    for (const QString &candidate : candidates) {
        if (platformReachable(candidate, x11, environment.waylandDisplay))
            return true;
    }
    return false;
}

bool DisplayCheck::windowSystemReachable(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    Environment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    environment.waylandDisplay =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/wayland-0")));
    return windowSystemReachable(arguments, environment);
}

QString DisplayCheck::message()
{
    return QStringLiteral("Zieh: Keine grafische Oberfläche gefunden. Zieh braucht eine laufende "
                          "Desktop-Sitzung (X11 oder Wayland; DISPLAY bzw. WAYLAND_DISPLAY).");
}

void DisplayCheck::catchPlatformFailure()
{
    // To be paired with releasePlatformFailure(): a second call in between would save onMessage as
    // its own predecessor, and it would call itself endlessly.
    g_previousHandler = qInstallMessageHandler(onMessage);
}

void DisplayCheck::releasePlatformFailure()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

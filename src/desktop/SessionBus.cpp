#include "desktop/SessionBus.h"

#include <QByteArray>
#include <QMap>
#include <QScopeGuard>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kQtDefaultName[] = "qt_default_session_bus"; // where Qt's sessionBus() looks

QString g_connectedAddress; // the bus of connection(), empty while there is none

// "path=/run/user/1000/bus,guid=…" as keys and values, %xx escapes undone.
QMap<QString, QByteArray> keysOf(const QString &keys)
{
    QMap<QString, QByteArray> values;
    for (const QString &pair : keys.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0 && !values.contains(pair.left(equals))) // the first one counts
            values.insert(pair.left(equals), QByteArray::fromPercentEncoding(pair.mid(equals + 1).toUtf8()));
    }
    return values;
}

// Where a client connects (an abstract name with its leading NUL); empty for
// an entry only a server can use (a folder to listen in).
QByteArray socketNameOf(const QMap<QString, QByteArray> &keys)
{
    if (const QByteArray path = keys.value(QStringLiteral("path")); !path.isEmpty())
        return path;
    if (const QByteArray name = keys.value(QStringLiteral("abstract")); !name.isEmpty())
        return '\0' + name;
    if (keys.value(QStringLiteral("runtime")) == "yes" && !qgetenv("XDG_RUNTIME_DIR").isEmpty())
        return qgetenv("XDG_RUNTIME_DIR") + "/bus";
    return {};
}

enum class Reply { Refused, Answered, Silent };

// Begins a connection as libdbus does (a NUL byte, then the request to
// authenticate as the user running the program) and waits for any answer:
// a bus that is served answers at once, if only to refuse.
Reply handshake(const QByteArray &socketName, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketName.isEmpty() || socketName.size() >= qsizetype(sizeof address.sun_path))
        return Reply::Refused;
    std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
    // A path ends in a NUL, an abstract name at its length.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + socketName.size() +
                                  (socketName.startsWith('\0') ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Reply::Refused;
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0)
        // A full backlog: nobody takes the connections made before this one.
        return errno == EAGAIN ? Reply::Silent : Reply::Refused;
    const QByteArray request =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex() + "\r\n";
    if (::send(fd, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return Reply::Refused;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Reply::Silent;
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left));
        if (ready < 0 && errno != EINTR)
            return Reply::Refused;
        if (ready <= 0)
            continue;
        char answer[64];
        const ssize_t got = ::recv(fd, answer, sizeof answer, 0);
        if (got > 0)
            return Reply::Answered;
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return Reply::Refused; // closed: libdbus fails at once there too
    }
}

// libdbus's: DBUS_SESSION_BUS_ADDRESS, else the user's bus in XDG_RUNTIME_DIR.
std::optional<QString> addressFromEnvironment()
{
    const QByteArray named = qgetenv(kAddressVariable);
    if (!named.isEmpty())
        return QString::fromUtf8(named);
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return std::nullopt;
    const QByteArray path = runtimeDir + "/bus";
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return std::nullopt;
    // Escaped as an address wants it: only [-0-9A-Za-z_/.\*] as they are.
    return QStringLiteral("unix:path=") + QString::fromLatin1(path.toPercentEncoding("/\\*", "~"));
}

// libdbus reads the address of its default session bus once, at the first
// connection to it, and keeps it for the run: that first connection is made
// here, to an address that fails. The environment is put back.
void failLibraryDefault()
{
    const bool wasSet = qEnvironmentVariableIsSet(kAddressVariable);
    const QByteArray saved = qgetenv(kAddressVariable);
    qputenv(kAddressVariable, "disabled:");
    const QString name = QStringLiteral("ziehwart_library_default");
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    QDBusConnection::disconnectFromBus(name);
    if (wasSet)
        qputenv(kAddressVariable, saved);
    else
        qunsetenv(kAddressVariable);
}

} // namespace

SessionBus::State SessionBus::find()
{
    const std::optional<QString> address = addressFromEnvironment();
    const State state = address ? ask(*address, std::chrono::seconds(1)) : State::None;
    failLibraryDefault();
    if (state == State::Answers || state == State::Unchecked) {
        g_connectedAddress = *address;
        QDBusConnection::connectToBus(*address, QLatin1String(kQtDefaultName));
    }
    return state;
}

SessionBus::State SessionBus::ask(const QString &address, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    for (const QString &entry : address.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != u"unix")
            return State::Unchecked; // libdbus may well connect there
        switch (handshake(socketNameOf(keysOf(entry.mid(colon + 1))), deadline)) {
        case Reply::Answered:
            return State::Answers;
        case Reply::Silent:
            return State::Silent;
        case Reply::Refused:
            break; // libdbus goes on to the next entry
        }
    }
    return State::None;
}

QDBusConnection SessionBus::connection()
{
    return QDBusConnection(QLatin1String(kQtDefaultName));
}

QDBusConnection SessionBus::connection(const QString &name)
{
    if (g_connectedAddress.isEmpty() || !connection().isConnected())
        return QDBusConnection(name);
    return QDBusConnection::connectToBus(g_connectedAddress, name);
}

QString SessionBus::missingReason(State state)
{
    return state == State::Silent ? QStringLiteral("der Sitzungsbus antwortet nicht")
                                  : QStringLiteral("kein Sitzungsbus");
}

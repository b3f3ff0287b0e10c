// atspi_tree <application name>: the accessibility tree of a running
// application as assistive technology reads it over AT-SPI, one object a
// line, indented by its depth: "<role>: <name>". It asks the session bus for
// the accessibility bus and the registry there for the application. Exit
// code 1 when no application of that name is registered.
// atspi_tree --enable: turns assistive technology on for the session, as a
// desktop's accessibility switch does (programs started then take part).
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <cstdio>

namespace {

// Addresses one accessible object: the bus name of the process that owns it and the object's path
// there. Both are needed, because a child can belong to another service than its parent, as the
// applications below the registry do.
struct Ref {
    QString service;
    QString path;
};

// Blocks for at most five seconds. A failure or a timeout comes back as an error message, so
// callers check the reply's type or arguments before they use it.
QDBusMessage call(const QDBusConnection &bus, const Ref &ref, const QString &interface, const QString &method,
                  const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 5000);
}

// Gives a null string when the call fails, so a caller cannot tell a failure from an empty
// property by the text.
QString property(const QDBusConnection &bus, const Ref &ref, const QString &name)
{
    const QDBusMessage reply =
        call(bus, ref, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.a11y.atspi.Accessible"), name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    // Unwraps twice: the argument holds a D-Bus variant, and that holds the value.
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

// The reply is an array of structures, each a service name and an object path, which QtDBus hands
// over undecoded. A failed call looks like an object without children.
QList<Ref> children(const QDBusConnection &bus, const Ref &ref)
{
    const QDBusMessage reply =
        call(bus, ref, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    QList<Ref> refs;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return refs;
    // It has to be const: QDBusArgument overloads beginArray and beginStructure, and the const
    // ones read while the others write.
    const QDBusArgument array = reply.arguments().first().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        Ref child;
        QDBusObjectPath path;
        array.beginStructure();
        // Reads the fields in the order in which the structure carries them, the service first.
        array >> child.service >> path;
        array.endStructure();
        child.path = path.path();
        refs.append(child);
    }
    array.endArray();
    return refs;
}

// Writes an object before its children, in the order the bus lists them. An object takes three
// blocking calls: its role, its name and its children.
void print(const QDBusConnection &bus, const Ref &ref, int depth)
{
    // The application itself has depth 0. The limit also ends the descent when objects refer back
    // to one of their ancestors.
    if (depth > 40)
        return;
    const QDBusMessage role =
        call(bus, ref, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
    const QString roleName = role.arguments().isEmpty() ? QString() : role.arguments().first().toString();
    // Two blanks a level, so depth 3 is indented by six. The temporary strings live until the end
    // of the statement, long enough for printf.
    std::printf("%s%s: %s\n", QByteArray(depth * 2, ' ').constData(), qUtf8Printable(roleName),
                qUtf8Printable(property(bus, ref, QStringLiteral("Name"))));
    for (const Ref &child : children(bus, ref))
        print(bus, child, depth + 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Code 2 stands for wrong usage and for a bus that fails, which keeps it apart from 1, the
    // application that was not found.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <application name>\n", argv[0]);
        return 2;
    }
    if (qstrcmp(argv[1], "--enable") == 0) {
        QDBusMessage enable = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        // Set expects its value as a variant, so the bool is wrapped in a QDBusVariant; a bare one
        // would be sent as a plain boolean and give the call another signature.
        enable.setArguments({QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                             QVariant::fromValue(QDBusVariant(true))});
        const QDBusMessage reply = QDBusConnection::sessionBus().call(enable, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            std::fprintf(stderr, "cannot turn assistive technology on: %s\n",
                         qUtf8Printable(reply.errorMessage()));
            return 2;
        }
        return 0;
    }
    // The accessibility bus is separate from the session bus, which only serves here to learn its
    // address.
    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, 10000);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
        std::fprintf(stderr, "no accessibility bus: %s\n", qUtf8Printable(address.errorMessage()));
        return 2;
    }
    // If this connection fails, so do the calls on it: the list of applications stays empty and
    // the program ends with code 1.
    const QDBusConnection bus =
        QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("a11y"));
    const Ref root{QStringLiteral("org.a11y.atspi.Registry"),
                   QStringLiteral("/org/a11y/atspi/accessible/root")};
    // The registry's root has the running applications as its children. The first whose name
    // matches is printed, and further ones of the same name are not.
    for (const Ref &application : children(bus, root)) {
        if (property(bus, application, QStringLiteral("Name")) == QString::fromLocal8Bit(argv[1])) {
            print(bus, application, 0);
            return 0;
        }
    }
    std::fprintf(stderr, "no application '%s' on the accessibility bus\n", argv[1]);
    return 1;
}

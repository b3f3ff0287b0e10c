// A dock for the end-to-end tests: it listens on the session bus for the
// task-bar entry's Update signal, from any sender, and writes each one to
// stdout as "<application uri> <progress> <progress-visible> <urgent>", one a
// line. It prints "ready" once it listens.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QVariantMap>

#include <cstdio>

class FakeDock : public QObject {
    Q_OBJECT

public slots:
    void onUpdate(const QString &appUri, const QVariantMap &properties)
    {
        const auto flag = [&](const char *key) {
            const QVariant value = properties.value(QString::fromLatin1(key));
            return value.userType() == QMetaType::Bool
                       ? QString::fromLatin1(value.toBool() ? "true" : "false")
                       : QStringLiteral("not-a-bool");
        };
        const QVariant progress = properties.value(QStringLiteral("progress"));
        const QString progressText = progress.userType() == QMetaType::Double
                                         ? QString::number(progress.toDouble(), 'f', 2)
                                         : QStringLiteral("not-a-double");
        std::printf("%s %s %s %s\n", qUtf8Printable(appUri), qUtf8Printable(progressText),
                    qUtf8Printable(flag("progress-visible")), qUtf8Printable(flag("urgent")));
        std::fflush(stdout);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeDock dock;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                     QStringLiteral("Update"), &dock, SLOT(onUpdate(QString, QVariantMap)))) {
        std::fprintf(stderr, "fake_dock: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_dock.moc"

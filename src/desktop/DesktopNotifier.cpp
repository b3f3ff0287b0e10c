#include "desktop/DesktopNotifier.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage callOf(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

// The "image-data" hint: width, height, row length, alpha, bits per sample,
// channels and the pixels, RGBA.
QVariant imageHint(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << static_cast<int>(rgba.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
    argument.endStructure();
    return QVariant::fromValue(argument);
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, const QString &iconName, const QImage &image,
                                 const QString &missingBus)
    : m_bus(bus), m_iconName(iconName), m_imageData(imageHint(image)), m_missingBus(missingBus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(QString(), kPath, kService, QStringLiteral("ActivationToken"), this,
                  SLOT(onActivationToken(uint, QString)));
    m_bus.connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    // Which service shows the notices: asked now, known long before the alarm.
    m_bus.callWithCallback(callOf(QStringLiteral("GetServerInformation")), this,
                           SLOT(onServerInformation(QString)));
}

void DesktopNotifier::onServerInformation(const QString &name)
{
    m_shellActivates = name == u"gnome-shell";
}

void DesktopNotifier::setActivationHandler(std::function<void()> handler)
{
    m_activated = std::move(handler);
}

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!m_bus.isConnected()) {
        reportOnce(m_missingBus);
        return;
    }
    m_summary = summary;
    m_body = body;
    // The answer comes while the alarm goes on; it only names the notice.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(noticeCall(summary, body, false)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError()) // the service's own words, which any program on the bus may forge
            reportOnce(StderrNotice::outsideText(reply.error().message()));
        else
            m_id = reply.value();
    });
}

QDBusMessage DesktopNotifier::noticeCall(const QString &summary, const QString &body, bool record) const
{
    QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(record ? 1 : 2))}, // normal, critical
        {QStringLiteral("desktop-entry"), m_iconName},
    };
    if (m_imageData.isValid())
        hints.insert(QStringLiteral("image-data"), m_imageData);
    QStringList actions;
    if (!record && !m_shellActivates)
        actions = QStringList{QStringLiteral("default"), QStringLiteral("Anzeigen")};
    QDBusMessage call = callOf(QStringLiteral("Notify"));
    call << QStringLiteral("Zieh") << m_id << m_iconName << summary << body << actions << hints << -1;
    return call;
}

void DesktopNotifier::withdraw()
{
    if (m_id == 0)
        return;
    QDBusMessage call = callOf(QStringLiteral("CloseNotification"));
    call << m_id;
    m_id = 0;
    // Sent before the program goes on to end; the answer is of no interest.
    m_bus.call(call, QDBus::Block, 1000);
}

void DesktopNotifier::keepAsRecord()
{
    if (m_id == 0)
        return;
    // The same words, no longer urgent, nothing to click; before the end.
    m_bus.call(noticeCall(m_summary, m_body, true), QDBus::Block, 1000);
    m_id = 0;
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    if (id == 0 || id != m_id || actionKey != u"default" || !m_activated)
        return;
    // Under Wayland the window may come to the front with the token alone:
    // Qt's Wayland plugin takes it from here for the next activation.
    const QString token = std::exchange(m_activationToken, QString());
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    m_activated();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void DesktopNotifier::onActivationToken(uint id, const QString &token)
{
    if (id != 0 && id == m_id)
        m_activationToken = token;
}

void DesktopNotifier::onClosed(uint id, uint /*reason*/)
{
    if (id == m_id)
        m_id = 0;
}

void DesktopNotifier::reportOnce(const QString &reason)
{
    m_failureNotice.sayOnce(QStringLiteral("Keine Desktop-Benachrichtigung (%1).").arg(reason));
}

#include "desktop/QtTrayIcon.h"

#include "base/HandlerGuard.h"
#include "base/StderrNotice.h"
#include "desktop/Application.h"
#include "desktop/SessionBus.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
constexpr int kWatcherBoundMs = 5000;

QDBusMessage watcherProperty(const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << name;
    get.setAutoStartService(false);
    return get;
}

// Whether a host of StatusNotifierItems has registered with their watcher: Qt
// makes its icon of that kind by the same rule.
bool itemHostRegistered()
{
    const QDBusConnection bus = SessionBus::connection();
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = bus.call(watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")),
                                        QDBus::Block, kWatcherBoundMs);
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

void sayItemMissing()
{
    StderrNotice::say(QStringLiteral(
        "Das Symbol ließ sich im Infobereich nicht anmelden; das Programm läuft ohne Symbol dort."));
}

} // namespace

QtTrayIcon::QtTrayIcon(QWidget &mainWindow, Application &application)
    : m_mainWindow(mainWindow), m_application(application), m_isItem(itemHostRegistered())
{
    if (m_isItem) {
        // Qt registers such an icon through a connection of its own, named
        // after the process and the icon's number (this is the first), to the
        // session bus libdbus finds by itself, which SessionBus keeps from
        // every library: given here under that name, to the bus that answered.
        m_itemBus = SessionBus::connection(
            QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()));
    } else if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        StderrNotice::say(
            QStringLiteral("Der Desktop hat keinen Infobereich; das Programm läuft ohne Symbol dort."));
        return;
    }
    m_menu = std::make_unique<QMenu>();
    // Not quit(), which would close the windows first.
    connect(m_menu->addAction(QStringLiteral("&Close")), &QAction::triggered, this,
            [] { QCoreApplication::exit(0); });
    connect(m_menu->addAction(QStringLiteral("&Restore")), &QAction::triggered, this,
            &QtTrayIcon::restoreApplication);

    m_icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    m_icon->setToolTip(QString());
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
    m_icon->show();
    if (m_isItem)
        checkItemRegistered();
    else
        QCoreApplication::instance()->installEventFilter(this); // the clicks on the embedded icon
}

void QtTrayIcon::checkItemRegistered()
{
    if (!m_itemBus.isConnected()) {
        sayItemMissing();
        return;
    }
    // The watcher lists the icon, or announces it: GNOME's AppIndicator
    // extension adds it only after a look at it, later than its answer here.
    m_itemBus.connect(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                      QStringLiteral("StatusNotifierItemRegistered"), this, SLOT(onItemRegistered(QString)));
    auto *watch = new QDBusPendingCallWatcher(
        m_itemBus.asyncCall(watcherProperty(QStringLiteral("RegisteredStatusNotifierItems")),
                            kWatcherBoundMs),
        this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        const QStringList items = reply.isError() ? QStringList() : reply.value().variant().toStringList();
        for (const QString &item : items)
            onItemRegistered(item);
    });
    QTimer::singleShot(kWatcherBoundMs, this, [this] {
        if (!m_itemListed)
            sayItemMissing();
    });
}

void QtTrayIcon::onItemRegistered(const QString &item)
{
    // The service, or with the object's path after it ("/…" in Plasma,
    // "@/…" in GNOME's AppIndicator extension).
    const QString ours = m_itemBus.baseService();
    if (item == ours || item.startsWith(ours + u'/') || item.startsWith(ours + QStringLiteral("@/")))
        m_itemListed = true;
}

QtTrayIcon::~QtTrayIcon()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Embedded, Qt reports a double click of the left button; a host of
    // StatusNotifierItems reports its primary action as a trigger.
    if (reason == QSystemTrayIcon::DoubleClick || (m_isItem && reason == QSystemTrayIcon::Trigger))
        restoreApplication();
}

bool QtTrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // A double click of the right or middle button on the embedded icon, taken
    // before its second press reaches the icon or the menu the first opened
    // (choosing its first item). Qt pairs presses by the desktop's settings.
    if (event->type() != QEvent::MouseButtonDblClick || !watched->isWidgetType())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton && mouse->button() != Qt::MiddleButton)
        return false; // the icon reports those of the left button as DoubleClick
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (!m_icon->geometry().adjusted(-near, -near, near, near).contains(mouse->globalPosition().toPoint()))
        return false;
    m_menu->hide();
    restoreApplication();
    return true;
}

void QtTrayIcon::restoreApplication()
{
    HandlerGuard::run([this] {
        m_mainWindow.show();
        m_application.restore();
        m_application.bringToFront();
    });
}

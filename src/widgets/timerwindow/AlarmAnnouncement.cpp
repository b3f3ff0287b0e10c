#include "widgets/timerwindow/AlarmAnnouncement.h"

#include <QAccessibleWidget>

namespace {

class AlarmAnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AlarmAnnouncementAccessible(AlarmAnnouncement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const AlarmAnnouncement *>(widget())->message();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *createAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(AlarmAnnouncement::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AlarmAnnouncementAccessible(static_cast<AlarmAnnouncement *>(object));
    return nullptr;
}

} // namespace

AlarmAnnouncement::AlarmAnnouncement(QWidget *parent, int frontWaitMs) : QWidget(parent)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(createAccessible), true);
    Q_UNUSED(accessibleInstalled)
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_frontWait.setSingleShot(true);
    m_frontWait.setInterval(frontWaitMs);
    connect(&m_frontWait, &QTimer::timeout, this, &AlarmAnnouncement::showNow);
}

void AlarmAnnouncement::announce(const QString &message)
{
    withdraw();
    m_message = message;
    m_due = true;
    QWidget *front = window();
    if (front->isActiveWindow() || !front->isVisible()) {
        showNow();
        return;
    }
    m_waitedFor = front;
    front->installEventFilter(this);
    m_frontWait.start();
}

void AlarmAnnouncement::withdraw()
{
    m_due = false;
    stopWaiting();
    hide();
}

bool AlarmAnnouncement::eventFilter(QObject *watched, QEvent *event)
{
    // After the window's activation and the focus that comes with it have
    // been told, so that the message is the last word.
    if (watched == m_waitedFor && event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &AlarmAnnouncement::showNow, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void AlarmAnnouncement::showNow()
{
    if (!m_due)
        return; // shown already, or withdrawn while it waited
    m_due = false;
    stopWaiting();
    show(); // the accessible "showing" event that screen readers speak
}

void AlarmAnnouncement::stopWaiting()
{
    m_frontWait.stop();
    if (m_waitedFor)
        m_waitedFor->removeEventFilter(this);
    m_waitedFor = nullptr;
}

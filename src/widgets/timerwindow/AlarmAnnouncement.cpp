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

QAccessibleInterface *createAccessible(const QString &, QObject *object)
{
    auto *announcement = qobject_cast<AlarmAnnouncement *>(object);
    return announcement ? new AlarmAnnouncementAccessible(announcement) : nullptr;
}

} // namespace

AlarmAnnouncement::AlarmAnnouncement(QWidget *parent, int frontWaitMs) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleInstalled =
        (QAccessible::installFactory(createAccessible), true);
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
    if (window()->isActiveWindow() || !window()->isVisible()) {
        showNow();
        return;
    }
    window()->installEventFilter(this);
    m_frontWait.start();
}

void AlarmAnnouncement::withdraw()
{
    m_due = false;
    m_frontWait.stop();
    window()->removeEventFilter(this);
    hide();
}

bool AlarmAnnouncement::eventFilter(QObject *watched, QEvent *event)
{
    // After the window's activation and the focus that comes with it have
    // been told, so that the message is the last word.
    if (watched == window() && event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &AlarmAnnouncement::showNow, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void AlarmAnnouncement::showNow()
{
    if (!m_due)
        return; // shown already, or withdrawn while it waited
    withdraw(); // it is hidden: announce() withdrew it
    show();     // the accessible "showing" event that screen readers speak
}

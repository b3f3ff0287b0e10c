/*
 * Exposes the widget to assistive technology under its current message as name, and signals each
 * alarm by hiding and showing it.
 */
#include "widgets/AlarmAnnouncement.h"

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
    // Null tells Qt that this factory does not handle the class, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

AlarmAnnouncement::AlarmAnnouncement(QWidget *parent) : QWidget(parent)
{
    // Runs once, however many widgets are made; the comma supplies a value, as installFactory
    // returns none.
    static const bool accessibleInstalled = (QAccessible::installFactory(createAccessible), true);
    Q_UNUSED(accessibleInstalled)
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void AlarmAnnouncement::announce(const QString &message)
{
    // Showing a visible widget does nothing, so without this a second alarm would raise no event.
    // The message is set before show() so that listeners read the new one.
    hide();
    m_message = message;
    show(); // the accessible "showing" event that screen readers speak
}

void AlarmAnnouncement::withdraw()
{
    hide();
}

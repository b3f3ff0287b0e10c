#pragma once

#include <QString>
#include <QWidget>

// The alarm's message for screen readers: a widget that draws nothing and
// takes no input, hidden until the alarm shows it with the message. To
// assistive technology it is a notification, which AT-SPI screen readers
// (Orca) speak when it shows: once per announce().
class AlarmAnnouncement : public QWidget {
    Q_OBJECT

public:
    explicit AlarmAnnouncement(QWidget *parent);

    // Shows the message anew, so that it is spoken again.
    void announce(const QString &message);
    // Hides it: the message is no longer current.
    void withdraw();
    QString message() const { return m_message; }

private:
    QString m_message;
};

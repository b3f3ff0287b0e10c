#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

// The alarm's message for screen readers: a widget that draws nothing and
// takes no input, hidden until the alarm shows it. To assistive technology it
// is a notification, which AT-SPI screen readers (Orca) speak when it shows.
//
// A screen reader also speaks a window that comes to the front, cutting short
// what it was saying: while the window is on its way to the front, the
// message waits until it is there, or kFrontWaitMs at most (a desktop that
// keeps the window behind; a test passes a bound of its own).
class AlarmAnnouncement : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFrontWaitMs = 1000;

    explicit AlarmAnnouncement(QWidget *parent, int frontWaitMs = kFrontWaitMs);

    // Shows the message anew, so that it is spoken again.
    void announce(const QString &message);
    // Hides it: the message is no longer current.
    void withdraw();
    QString message() const { return m_message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNow();

    QString m_message;
    bool m_due = false; // announced and not yet shown
    QTimer m_frontWait;
};

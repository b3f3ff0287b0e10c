#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the showings of a widget by the program (not those of the window
// system, when the window comes back from the task bar): each brings the
// accessibility event ("showing") that screen readers speak a notification at.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            ++shown;
        return false;
    }
};

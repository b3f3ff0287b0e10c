#pragma once

#include "sound/IAlarmWait.h"

#include <QObject>

// The alarm's waits on the program's event loop. While the program's windows
// take no user input, their mouse, key and shortcut events are dropped:
// clicks made during a tone do nothing, then or later. Requests to close a
// window are no user input and come through, and so does the input of the
// notification area's icon and of its menu, so that "&Close" always works.
// A wait ends early when the program's event loop is told to exit.
class AlarmWait : public QObject, public IAlarmWait {
    Q_OBJECT

public:
    bool wait(std::uint32_t ms, bool userInput) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

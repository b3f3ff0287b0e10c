#pragma once

#include <QString>

#include <functional>

// A notice of the alarm beside the window, where the desktop keeps one: it
// reaches the user even while the window is hidden.
class IAlarmNotifier {
public:
    virtual ~IAlarmNotifier() = default;
    // Shows the notice; a later one takes the place of an earlier one.
    virtual void notify(const QString &summary, const QString &body) = 0;
    virtual void withdraw() = 0;
    // Leaves it as the alarm's record, nothing left to choose: the program ends.
    virtual void keepAsRecord() = 0;
    // What happens when the user chooses the notice.
    virtual void setActivationHandler(std::function<void()> handler) = 0;
};

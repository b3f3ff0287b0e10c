#pragma once

#include <QString>

// A line to the user on stderr, "Zieh: " and the text, about something the
// program carries on without (no notification area, no desktop notification,
// no sound). Said the first time only: a cause that comes back, at each alarm
// or each retry, does not repeat it.
class StderrNotice {
public:
    void sayOnce(const QString &text);

    // The line itself, at once and every time.
    static void say(const QString &text);

private:
    bool m_said = false;
};

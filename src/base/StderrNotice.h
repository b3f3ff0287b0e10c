#pragma once

#include <QString>

// A line to the user on stderr, "Zieh: " and the text, about something the
// program carries on without (no notification area, no desktop notification,
// no sound). Said the first time only: a cause that comes back, at each alarm
// or each retry, does not repeat it. A notice is always one line: control
// characters in it are printed as blanks.
class StderrNotice {
public:
    void sayOnce(const QString &text);

    // The line itself, at once and every time.
    static void say(const QString &text);

    // Text that comes from outside the program (another program's answer on
    // the session bus), as a notice may quote it: without control characters
    // (escape sequences that would drive the terminal, line breaks that would
    // start a line of their own) or characters that reorder what follows, and
    // cut to kOutsideTextLength characters with "…" when longer.
    static QString outsideText(const QString &text);
    static constexpr qsizetype kOutsideTextLength = 200;

private:
    bool m_said = false;
};

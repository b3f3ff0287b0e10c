#pragma once

#include <QString>

// A line to the user on stderr, "Zieh: " and the text, about something the
// program carries on without (no notification area, no desktop notification,
// no sound); always one line: control characters are printed as blanks.
class StderrNotice {
public:
    // The first time only: a cause that comes back, at each alarm or each
    // retry, does not repeat it.
    void sayOnce(const QString &text);
    // At once and every time.
    static void say(const QString &text);

    // Text from outside the program (another program's answer on the session
    // bus) as a notice may quote it: without control characters (escape
    // sequences that would drive the terminal, line breaks) or characters that
    // reorder what follows, and shortened to kOutsideTextLength.
    static QString outsideText(const QString &text);
    static constexpr qsizetype kOutsideTextLength = 200;

    // Cut to length characters and "…" when longer, never inside a surrogate pair.
    static QString shortened(const QString &text, qsizetype length);

private:
    bool m_said = false;
};

#include "base/StderrNotice.h"

#include <cstdio>

void StderrNotice::sayOnce(const QString &text)
{
    if (m_said)
        return;
    m_said = true;
    say(text);
}

void StderrNotice::say(const QString &text)
{
    std::fprintf(stderr, "Zieh: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

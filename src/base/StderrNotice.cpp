#include "base/StderrNotice.h"

#include <cstdio>

namespace {

// Control characters (C0, DEL, C1), line and paragraph separators, and the
// invisible format characters, among them those that turn the direction of
// the text around.
bool isUnprintable(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString printable(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (isUnprintable(c))
            c = u' ';
    }
    return line;
}

} // namespace

void StderrNotice::sayOnce(const QString &text)
{
    if (m_said)
        return;
    m_said = true;
    say(text);
}

void StderrNotice::say(const QString &text)
{
    std::fprintf(stderr, "Zieh: %s\n", qUtf8Printable(printable(text)));
    std::fflush(stderr);
}

QString StderrNotice::outsideText(const QString &text)
{
    if (text.size() <= kOutsideTextLength)
        return printable(text);
    qsizetype cut = kOutsideTextLength;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // a character is not split in two
    return printable(text.first(cut)) + u'…';
}

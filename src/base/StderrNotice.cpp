#include "base/StderrNotice.h"

#include <algorithm>
#include <cstdio>

namespace {

// Control characters (C0, DEL, C1), line and paragraph separators, and the
// invisible format characters, among them those that turn the direction of
// the text around, as blanks.
QString printable(QString text)
{
    std::ranges::replace_if(
        text,
        [](QChar c) {
            const QChar::Category category = c.category();
            return category == QChar::Other_Control || category == QChar::Other_Format ||
                   category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
        },
        u' ');
    return text;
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
    return printable(shortened(text, kOutsideTextLength));
}

QString StderrNotice::shortened(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (text.at(length - 1).isHighSurrogate())
        --length; // a character is not split in two
    return text.first(length) + u'…';
}

/*
 * Builds the information texts from small functions that each hold one fixed German line; full()
 * and brief() share those functions, so a changed line changes in both boxes.
 */
#include "timer/AboutText.h"

#include <QStringList>

namespace {

QString author()
{
    return QStringLiteral("Die Ziehwart-Entwickler");
}
QString homepage()
{
    return QStringLiteral("https://ziehwart.example/");
}
QString versionLine()
{
    return QStringLiteral("Version 2.2 vom 26.04.2012");
}
QString thanksLine()
{
    return QStringLiteral("Mein besonderer Dank gilt den Testern der ersten Stunde. ");
}

} // namespace

namespace AboutText {

// The platform is chosen at compile time; a target that is neither Windows nor macOS gets the
// Linux line.
QString programLine()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Ziehwart für Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("Ziehwart für macOS");
#else
    return QStringLiteral("Ziehwart für Linux");
#endif
}

QString full()
{
    // The join puts one line break between neighbouring entries, so an empty QString() between two
    // texts leaves one blank line there.
    return QStringList{programLine(), author(),
                       QString(),     QStringLiteral("Freeware"),
                       QString(),     QStringLiteral("Homepage:"),
                       homepage(),    QString(),
                       versionLine(), QString(),
                       thanksLine()}
        .join(u'\n');
}

QString brief()
{
    return QStringList{programLine(), author(), QString(), versionLine(), QString(), thanksLine()}.join(
        u'\n');
}

QString credit()
{
    // "von" takes the dative: not the author line's nominative.
    return QStringLiteral("Ziehwart – der Kurzzeitwecker für Teetrinker, von den Ziehwart-Entwicklern");
}

} // namespace AboutText

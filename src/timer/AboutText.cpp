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
    return QStringLiteral("Version " ZIEHWART_VERSION " vom " ZIEHWART_RELEASE_DATE);
}
QString thanksLine()
{
    return QStringLiteral("Mein besonderer Dank gilt den Testern der ersten Stunde. ");
}

QString programLine()
{
    return QStringLiteral("Ziehwart für Linux");
}

} // namespace

namespace AboutText {

QString full()
{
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

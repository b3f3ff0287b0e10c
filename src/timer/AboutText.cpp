#include "timer/AboutText.h"

namespace {

// The lines both boxes begin and end with.
QString programAndAuthor()
{
    return QStringLiteral("Ziehwart für Linux\nDie Ziehwart-Entwickler\n\n");
}

QString versionAndThanks()
{
    return QStringLiteral("Version " ZIEHWART_VERSION " vom " ZIEHWART_RELEASE_DATE
                          "\n\nMein besonderer Dank gilt den Testern der ersten Stunde. ");
}

} // namespace

namespace AboutText {

QString full()
{
    return programAndAuthor() + QStringLiteral("Freeware\n\nHomepage:\nhttps://ziehwart.example/\n\n") +
           versionAndThanks();
}

QString brief()
{
    return programAndAuthor() + versionAndThanks();
}

QString credit()
{
    // "von" takes the dative: not the author line's nominative.
    return QStringLiteral("Ziehwart – der Kurzzeitwecker für Teetrinker, von den Ziehwart-Entwicklern");
}

} // namespace AboutText

/*
 * Decides from the command line whether the program prints a text and ends or goes on to start.
 * The form for main() drops the program name, converts the rest and hands the list to the other
 * form, which compares a lone argument with the two options. Nothing is kept between calls.
 */
#include "app/CommandLine.h"

#include "base/ProgramDir.h"
#include "settings/SettingsLocation.h"

#include <QDir>

std::optional<QString> CommandLine::loneArgument(const QStringList &arguments)
{
    // With "--help --version" the size is 2, so there is no lone argument, answer() returns
    // nothing and the program starts.
    if (arguments.size() != 1)
        return std::nullopt;
    return arguments.first();
}

std::optional<QString> CommandLine::answer(const QStringList &arguments)
{
    const std::optional<QString> option = loneArgument(arguments);
    // An empty optional is unequal to every text, so a missing argument needs no check of its own.
    if (option == u"--help")
        return helpText(programDir(), SettingsLocation::userDirOfThisUser());
    if (option == u"--version")
        return versionText();
    return std::nullopt;
}

std::optional<QString> CommandLine::answer(int argc, char *argv[])
{
    QStringList arguments;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return answer(arguments);
}

QString CommandLine::helpText(const QString &programDir, const QString &userDir)
{
    const auto file = [](const QString &dir) {
        return QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("Zieh.ini")));
    };
    // Both paths go into one arg() call, so a "%2" inside the first path stays as it is.
    return QStringLiteral("Aufruf: Zieh [Laufzeit]\n"
                          "       Zieh --help | --version\n"
                          "\n"
                          "Ziehwart, der Kurzzeitwecker für Tee bis 10 Minuten.\n"
                          "\n"
                          "  Laufzeit   die Laufzeit in Sekunden: eine Zahl startet den Countdown\n"
                          "             sofort, abgerundet auf 15 Sekunden und begrenzt auf\n"
                          "             15 Sekunden bis 10 Minuten (auch hexadezimal: $B4, 0xB4).\n"
                          "             Ohne Laufzeit wartet das Fenster auf eine Eingabe.\n"
                          "  --help     zeigt diese Hilfe\n"
                          "  --version  zeigt die Version\n"
                          "\n"
                          "Die Einstellungen stehen in der Datei Zieh.ini neben dem Programm,\n"
                          "wenn der Benutzer dort Dateien anlegen darf:\n"
                          "  %1\n"
                          "sonst in seinem eigenen Ordner:\n"
                          "  %2\n")
        .arg(programDir.isEmpty() ? QStringLiteral("Zieh.ini") : file(programDir), file(userDir));
}

QString CommandLine::versionText()
{
    return QStringLiteral("Zieh (Ziehwart) " ZIEHWART_PROGRAM_VERSION "\n");
}

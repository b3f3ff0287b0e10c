/*
 * Holds the help window's paragraphs in one ordered list and hands them out by number, counted
 * from 1.
 */
#include "timer/HelpText.h"

#include <QStringList>

namespace {

const QStringList &paragraphs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the entries is their numbering: one inserted in the middle shifts those
    // after it. The blank line inside the first text does not split it; it remains one paragraph.
    // The example of 210 seconds is a whole number of slider steps (14 times 15), so a command
    // line start runs it uncut, while 200 would be cut to 195.
    static const QStringList texts = {
        QStringLiteral("Der Sofortstart eignet sich für alle, die den Teewecker meistens mit\n"
                       "derselben Laufzeit starten und sich den Klick auf „Start“ sparen\n"
                       "möchten. Die Laufzeit wird dann beim Programmstart als Parameter\n"
                       "übergeben, und zwar im Starter, mit dem Sie Ziehwart aufrufen.\n"
                       "\n"
                       "Wurde Ziehwart als Paket oder mit dem Installationsskript\n"
                       "installiert, steht es schon im Anwendungsmenü Ihres Desktops.\n"
                       "Einen eigenen Starter können Sie an beliebiger Stelle anlegen,\n"
                       "zum Beispiel auf der Arbeitsfläche oder in einer Leiste: Klicken\n"
                       "Sie mit der rechten Maustaste auf eine freie Stelle und wählen Sie\n"
                       "„Starter anlegen“ (je nach Desktop auch „Neu“ › „Verknüpfung zu\n"
                       "Anwendung“). Oder legen Sie eine Textdatei mit der Endung\n"
                       "„.desktop“ an, etwa „~/.local/share/applications/tee.desktop“."),
        QStringLiteral("Öffnen Sie mit der rechten Maustaste die „Eigenschaften“ des\n"
                       "Starters oder die .desktop-Datei in einem Texteditor. Im Feld\n"
                       "„Befehl“ (in der Datei: in der Zeile „Exec=“) steht der Pfad der\n"
                       "Programmdatei, zum Beispiel „/usr/local/bin/Zieh“. Fügen Sie am\n"
                       "Ende dieser Zeile ein Leerzeichen und die Laufzeit in Sekunden\n"
                       "an, zum Beispiel „210“ für dreieinhalb Minuten. Vollständig:\n"
                       "„/usr/local/bin/Zieh 210“, oder kurz „Zieh 210“, wenn das Programm\n"
                       "im Suchpfad liegt."),
        QStringLiteral("Unter „Symbol“ (in der Datei: „Icon=“) können Sie dem Starter ein\n"
                       "Ziehwart-Symbol mit kleiner Uhr geben; so erkennen Sie ihn sofort."),
        QStringLiteral("Den Namen des Starters ändern Sie im Feld „Name“\n"
                       "(in der Datei: „Name=“), zum Beispiel in „3-Minuten-Tee“;\n"
                       "dann bestätigen Sie mit „OK“ oder speichern die Datei.\n"
                       "Es können mehrere Starter nebeneinander bestehen,\n"
                       "zum Beispiel einer für den „One-Click-Tee“ und ein\n"
                       "normaler ohne Zahl, der das Programm wie gewohnt startet."),
    };
    return texts;
}

} // namespace

namespace HelpText {

QString paragraph(int n)
{
    // Paragraph 1 is entry 0. value() gives an empty string for an index outside the list, so 0 or
    // 5 yields no text, where at() would require a valid index.
    return paragraphs().value(n - 1);
}

} // namespace HelpText

/*
 * Checks how the program reads its command line: which argument lists yield a run time, which are
 * answered with text instead of a start, and what the help and version texts contain. Two
 * table-driven tests pair an argument list with the expected result, and two more look at the
 * texts themselves. The folders for the help text are passed in, so nothing here depends on where
 * the test runs.
 */
#include "app/CommandLine.h"

#include <QRegularExpression>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void onlyASingleArgumentIsARunTime_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("runTime"); // null: none
        QTest::newRow("one") << QStringList{u"210"_qs} << u"210"_qs;
        // Whether the text is a number is not decided here: "abc" is handed on as it stands, and
        // refusing it is left to the later parsing.
        QTest::newRow("not a number is still the one") << QStringList{u"abc"_qs} << u"abc"_qs;
        QTest::newRow("two") << QStringList{u"210"_qs, u"x"_qs} << QString();
        QTest::newRow("none") << QStringList{} << QString();
    }

    void onlyASingleArgumentIsARunTime()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, runTime);
        const std::optional<QString> taken = CommandLine::loneArgument(arguments);
        // A null string in the table stands for "no run time", so presence is compared first and
        // the value is read only when there is one.
        QCOMPARE(taken.has_value(), !runTime.isNull());
        if (taken)
            QCOMPARE(*taken, runTime);
    }

    void onlyALoneOptionIsAnswered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer"); // "help", "version" or empty: the program starts
        QTest::newRow("help") << QStringList{u"--help"_qs} << u"help"_qs;
        QTest::newRow("version") << QStringList{u"--version"_qs} << u"version"_qs;
        QTest::newRow("run time") << QStringList{u"210"_qs} << QString();
        QTest::newRow("none") << QStringList{} << QString();
        // The options match only in their exact spelling. This row and the four after it expect no
        // answer, so such arguments lead to a normal start.
        QTest::newRow("other case") << QStringList{u"--Help"_qs} << QString();
        QTest::newRow("short") << QStringList{u"-h"_qs} << QString();
        QTest::newRow("one dash") << QStringList{u"-version"_qs} << QString();
        QTest::newRow("with a run time") << QStringList{u"--help"_qs, u"210"_qs} << QString();
        QTest::newRow("after a run time") << QStringList{u"210"_qs, u"--version"_qs} << QString();
    }

    void onlyALoneOptionIsAnswered()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);
        const std::optional<QString> text = CommandLine::answer(arguments);
        if (answer.isEmpty()) {
            QVERIFY2(!text, qPrintable(text.value_or(QString())));
        } else {
            QVERIFY(text);
            // Only the first line of the help is compared here, since its full wording has a test
            // of its own; the version text is compared whole.
            if (answer == u"help")
                QCOMPARE(text->section(u'\n', 0, 0), u"Aufruf: Zieh [Laufzeit]"_qs);
            else
                QCOMPARE(*text, CommandLine::versionText());
        }
    }

    void helpNamesTheRunTimeAndWhereTheSettingsLive()
    {
        const QString help = CommandLine::helpText(u"/opt/zieh"_qs, u"/home/anna/.config/Ziehwart"_qs);
        QVERIFY(help.startsWith(u"Aufruf: Zieh [Laufzeit]\n"));
        QVERIFY(help.endsWith(u'\n'));
        QVERIFY(help.contains(u"die Laufzeit in Sekunden: eine Zahl startet den Countdown"));
        // The line breaks and the two blanks before the path belong to the expected text, so
        // wrapping the help differently fails here.
        QVERIFY(help.contains(u"Zieh.ini neben dem Programm,\nwenn der Benutzer dort Dateien anlegen darf:\n"
                              u"  /opt/zieh/Zieh.ini\n"));
        QVERIFY(help.contains(u"sonst in seinem eigenen Ordner:\n  /home/anna/.config/Ziehwart/Zieh.ini\n"));
        // The limit of 80 characters is checked with these sample folders; a longer folder name
        // would lengthen its line.
        for (const QString &line : help.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    void versionIsTheProgramsFullVersion()
    {
        QVERIFY(QRegularExpression(u"^Zieh \\(Ziehwart\\) \\d+\\.\\d+\\.\\d+\n$"_qs)
                    .match(CommandLine::versionText())
                    .hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"

/*
 * Pins down how the file's sections and keys are looked up and how a save changes its bytes.
 * load() turns the file into an IniDocument whose readString and readInteger return the caller's
 * default when nothing fits, and write() merges section, key and value changes into what is on
 * disk. The tests plant raw Windows-1252 bytes and check either the values looked up or the
 * complete bytes after a save. Since file names match regardless of case, the tests depend on
 * init() clearing the shared folder between them.
 */
#include "SettingsFileFixture.h"

// The private-profile rules of reading and writing the file.
class TestSettingsFileRules : public SettingsFileFixture {
    Q_OBJECT

private slots:
    // A ZIEH.INI left by one test would otherwise be found by the next one that asks for Zieh.ini.
    void init() { emptyTheFolder(); }

    void missingFileReadsAsEmpty()
    {
        const SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(ini.load().readInteger(QStringLiteral("A"), QStringLiteral("b"), 12), 12);
        // Loading a missing file must not create it; only a write does.
        QVERIFY(!QFile::exists(path(QStringLiteral("Zieh.ini"))));
    }

    void namesMatchWithoutRegardToCase()
    {
        // Section, key and the hex digit all differ in case from what is asked for below, and
        // blanks surround one key and its value. $E is hexadecimal for 14.
        writeAll(path(QStringLiteral("Zieh.ini")),
                 "[GRUNDEINSTELLUNGEN]\r\nlinks=5\r\n  OBEN  =  -7  \r\n[laufzeit]\r\nVOREINSTELLUNG=$E\r\n");
        const SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Links"), 0), 5);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Oben"), 0), -7);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 14);
        // A key of another section is not found.
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Links"), 99), 99);
    }

    void emptyValueIsNotAMissingKey()
    {
        writeAll(path(QStringLiteral("Zieh.ini")), "[Grundeinstellungen]\nTitel=\nLinks=\nOben=20x\n");
        const SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        const QString section = QStringLiteral("Grundeinstellungen");
        // The key is there, so its empty text is returned and not the default.
        QCOMPARE(ini.load().readString(section, QStringLiteral("Titel"), QStringLiteral("Zieh-Wart")),
                 QString());
        QCOMPARE(ini.load().readString(section, QStringLiteral("Meldung"), QStringLiteral("fehlt")),
                 QStringLiteral("fehlt"));
        // Integer keys without an integer value give their default.
        QCOMPARE(ini.load().readInteger(section, QStringLiteral("Links"), 3), 3);
        // "20x" is rejected as a whole and gives the default 4; its leading 20 is not used.
        QCOMPARE(ini.load().readInteger(section, QStringLiteral("Oben"), 4), 4);
    }

    void windows1252BothWays()
    {
        // In Windows-1252 \xE4 is ä, \x80 is the euro sign and \x96 the en dash. The last two are
        // control characters in Latin-1, so decoding the file as Latin-1 would fail the check on
        // Taste6Text.
        writeAll(path(QStringLiteral("Zieh.ini")),
                 "[Piep]\nL\xE4nge=300\n[Voreinstellungen]\nTaste6Text=Kr\xE4utertee \x80\x96\n");
        SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readInteger(QStringLiteral("Piep"), QStringLiteral("Länge"), 0), 300);
        QCOMPARE(ini.load().readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Taste6Text"),
                                       QString()),
                 QStringLiteral("Kräutertee €–"));

        ini.write(
            {{QStringLiteral("Grundeinstellungen"), QStringLiteral("Zeit anhängen"), QStringLiteral("0")}});
        // The emoji lies outside the 16-bit range and takes two QChars. Encoding QChar by QChar
        // would give two question marks for it, where the check below expects one.
        ini.write({{QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"),
                    QStringLiteral("Grüntee ☕ 🍵 ß")}});
        const QByteArray bytes = readAll(ini.fileName());
        QVERIFY2(bytes.contains("Zeit anh\xE4ngen=0\n"), bytes.constData());
        // A line that no write touched keeps its bytes, also those beyond Latin-1.
        QVERIFY2(bytes.contains("Taste6Text=Kr\xE4utertee \x80\x96\n"), bytes.constData());
        // No byte for the cup and the emoji: one '?' each.
        QVERIFY2(bytes.contains("Titel=Gr\xFCntee ? ? \xDF\n"), bytes.constData());
    }

    void valuesAreCutAt2047Characters()
    {
        const QByteArray longValue(3000, 'a');
        writeAll(path(QStringLiteral("Zieh.ini")), "[Alarm]\nArt=" + longValue + "\n");
        const SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        const QString read = ini.load().readString(QStringLiteral("Alarm"), QStringLiteral("Art"), QString());
        // A value that is too long is shortened and not refused: of the 3000 characters 2047 come
        // back, instead of the default.
        QCOMPARE(read.size(), 2047);
        QCOMPARE(read, QString(2047, u'a'));
    }

    void writesKeepEveryOtherLineByteForByte()
    {
        // Sets up three cases at once: a key spelled differently from the one written, a section
        // followed by a blank line, and a last line without an end.
        const QByteArray before = "; Zieh-Wart\r\n"
                                  "[Laufzeit]\r\n"
                                  "voreinstellung = 3\r\n"
                                  "Fremd=bleibt  \r\n"
                                  "\r\n"
                                  "[Piep]\r\n"
                                  "Frequenz=800\r\n"
                                  "\r\n"
                                  "[Eigenes]\r\n"
                                  "x=\xE4\xF6\xFC";
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        // Replaces the line of an existing key as a whole: the caller's spelling is used and the
        // blanks around the equals sign go. The trailing blanks of the neighbouring Fremd line
        // stay.
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // A new key goes behind the last entry of its section and before the blank line, so the
        // gap to the next section is kept.
        ini.write({{QStringLiteral("Piep"), QStringLiteral("Länge"), QStringLiteral("250")}});
        // A new section goes to the end of the file. The last line must first get its missing
        // CRLF, or the header would become part of the value of x.
        ini.write({{QStringLiteral("Grundeinstellungen"), QStringLiteral("Links"), QStringLiteral("-12")}});
        const QByteArray expected = "; Zieh-Wart\r\n"
                                    "[Laufzeit]\r\n"
                                    "Voreinstellung=14\r\n"
                                    "Fremd=bleibt  \r\n"
                                    "\r\n"
                                    "[Piep]\r\n"
                                    "Frequenz=800\r\n"
                                    "L\xE4nge=250\r\n"
                                    "\r\n"
                                    "[Eigenes]\r\n"
                                    "x=\xE4\xF6\xFC\r\n"
                                    "[Grundeinstellungen]\r\n"
                                    "Links=-12\r\n";
        QCOMPARE(readAll(ini.fileName()), expected);
    }

    void aWriteCreatesTheFile()
    {
        SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        // With no earlier lines to take the line ending from, the save uses CRLF.
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // Its lines end as Windows writes them.
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))),
                 QByteArray("[Laufzeit]\r\nVoreinstellung=14\r\n"));
    }

    void fileNameMatchesWithoutRegardToCase()
    {
        writeAll(path(QStringLiteral("ZIEH.INI")), "[Laufzeit]\nVoreinstellung=3\n");
        SettingsFile reader(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(reader.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0),
                 3);
        // A third spelling, which matches neither the file on disk nor the reader's path. The save
        // must still land in ZIEH.INI, since on a case-sensitive file system a second file would
        // split the settings.
        SettingsFile writer(path(QStringLiteral("Zieh.INI")));
        writer.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("9")}});
        // Hidden entries are not listed without QDir::Hidden, so the lock file does not appear
        // here.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZIEH.INI")});
        // The same reader object sees the new value because load() reads the file again on each
        // call.
        QCOMPARE(reader.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0),
                 9);
    }

    void refusedWriteRaisesTheMessage()
    {
        // The folder of the settings path is a regular file.
        writeAll(path(QStringLiteral("kein-ordner")), "x");
        // A component of the path is a regular file, so neither the settings file nor anything
        // beside it can be made there.
        SettingsFile ini(path(QStringLiteral("kein-ordner/Zieh.ini")));
        QCOMPARE(raisedBy([&] {
                     ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"),
                                 QStringLiteral("1")}});
                 }),
                 refusedMessage(path(QStringLiteral("kein-ordner/Zieh.ini")),
                                u"Ein Teil des Pfades ist kein Ordner"_qs));
    }

    void interruptedWriteLeavesTheFileIntact()
    {
        // The system refuses to write past 64 bytes: the new file cannot be
        // completed, and the old one must stay exactly as it was.
        QByteArray before = "[Voreinstellungen]\n";
        // Each line has 32 bytes and the header 19, so the file has 19 + 6 * 32 = 211 bytes, well
        // past the limit of 64 before the new key is even added.
        for (int i = 1; i <= 6; ++i)
            before += "Taste" + QByteArray::number(i) + "Text=" + QByteArray(20, 'x') + "\n";
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        QString raised;
        {
            // The inner block keeps the limit to the save alone; the checks and the test's own
            // output come after it.
            FileSizeLimit limit(64);
            raised = raisedBy([&] {
                ini.write(
                    {{QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"), QStringLiteral("neu")}});
            });
        }
        QCOMPARE(raised,
                 refusedMessage(ini.fileName(), u"Die Datei würde größer, als das System zulässt"_qs));
        // Writing straight into the old file would have left it cut or half changed at this point.
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void lookupRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<fehlt>": the key is missing
        // Ä is \xC4 and ä is \xE4, so matching must fold the umlauts as well as A to Z.
        QTest::newRow("umlaut in either case")
            << QByteArray("[PIEP]\nL\xC4NGE=300\n") << u"Piep"_qs << u"Länge"_qs << u"300"_qs;
        // Š and š are \x8A and \x9A, only 0x10 apart, where the ASCII letters and Ä and ä are 0x20
        // apart; folding by a fixed offset would miss them. The literal is split because the a
        // after the escape is a hex digit.
        QTest::newRow("Š and š") << QByteArray("[S]\n\x8A"
                                               "a=1\n")
                                 << u"S"_qs << u"ša"_qs << u"1"_qs;
        // Another irregular pair: Ÿ is \x9F and ÿ is \xFF.
        QTest::newRow("Ÿ and ÿ") << QByteArray("[\x9F]\nk=2\n") << u"ÿ"_qs << u"k"_qs << u"2"_qs;
        // Full Unicode case folding turns ß into ss; here characters are compared one to one, so
        // the key is not found.
        QTest::newRow("ß is not ss") << QByteArray("[S]\nstra\xDF"
                                                   "e=1\n")
                                     << u"S"_qs << u"strasse"_qs << u"<fehlt>"_qs;
        // \xA0 is the no-break space, trimmed around the key and the value just like tabs and
        // spaces.
        QTest::newRow("no-break space and tabs are blanks")
            << QByteArray("[S]\n\xA0\tk \xA0=\t v \xA0\r\n") << u"S"_qs << u"k"_qs << u"v"_qs;
        QTest::newRow("header name trimmed, rest ignored")
            << QByteArray(" [ Piep ] ; x\nk=1\n") << u"piep"_qs << u"k"_qs << u"1"_qs;
        // Without a closing bracket the name runs to the end of the line. The entry after it also
        // shows that a last line without a line end is read.
        QTest::newRow("header without bracket")
            << QByteArray("[Piep\nk=1") << u"Piep"_qs << u"k"_qs << u"1"_qs;
        // A later section of the same name is not merged into the first, so its y stays out of
        // reach, and so does the y of [B].
        QTest::newRow("first section of a name counts")
            << QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\ny=3\n") << u"A"_qs << u"y"_qs << u"<fehlt>"_qs;
        QTest::newRow("first entry of a key counts")
            << QByteArray("[A]\nk=1\nK=2\n") << u"A"_qs << u"k"_qs << u"1"_qs;
        // A semicolon starts a comment even after leading blanks, so the rest of the line is not
        // an entry.
        QTest::newRow("comment") << QByteArray("[A]\n ;k=1\n") << u"A"_qs << u"k"_qs << u"<fehlt>"_qs;
        QTest::newRow("entry before every section")
            << QByteArray("k=1\n[A]\n") << u"A"_qs << u"k"_qs << u"<fehlt>"_qs;
        // Only the first equals sign separates key and value; the second belongs to the value.
        QTest::newRow("value with =") << QByteArray("[A]\nk = a=b \n") << u"A"_qs << u"k"_qs << u"a=b"_qs;
        // The value ends at the lone carriage return, and the b after it becomes a line of its own
        // that is no entry.
        QTest::newRow("a carriage return alone ends a line")
            << QByteArray("[A]\nk=a\rb\r\r\n") << u"A"_qs << u"k"_qs << u"a"_qs;
    }

    void lookupRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeAll(path(QStringLiteral("Zieh.ini")), file);
        const SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        // The marker is passed as the default, so a missing key can be told from one with an empty
        // value.
        QCOMPARE(ini.load().readString(section, key, u"<fehlt>"_qs), expected);
        // Read again and again from one loading: the same answer.
        const IniDocument document = ini.load();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(document.readString(section, key, u"<fehlt>"_qs), expected);
    }

    void manyKeysAndSections()
    {
        // Many keys and sections, names alike but for their case and number.
        QByteArray file;
        for (int i = 0; i < 50000; ++i)
            file += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
        // Repeats S77 in lower case, far behind the first one. The lookup of S77 further down must
        // still give 77.
        file += "[s77]\nk=zweite\n[Voreinstellungen]\n";
        for (int i = 0; i < 100000; ++i)
            file += "Taste" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        // A second entry for Taste500 in other letters, and a Taste7 in another section. Neither
        // may change what the section before them answers.
        file += "TASTE500=zweite\n[Andere]\nTaste7=fremd\n";
        writeAll(path(QStringLiteral("Zieh.ini")), file);
        // One loading serves all the lookups below, so the large file is read and parsed once.
        const IniDocument document = SettingsFile(path(QStringLiteral("Zieh.ini"))).load();
        const QString section = QStringLiteral("voreinstellungen");
        // A sample of the keys, each looked up through the lines one by one.
        for (const int i : {0, 1, 7, 500, 12345, 54321, 99998, 99999})
            QCOMPARE(document.readInteger(section, QStringLiteral("Taste%1").arg(i), -1), i);
        QCOMPARE(document.readString(section, QStringLiteral("taste500"), QString()), QStringLiteral("500"));
        // One past the last key, while its prefix Taste10000 exists: names must match in full.
        QCOMPARE(document.readString(section, QStringLiteral("Taste100000"), u"<fehlt>"_qs), u"<fehlt>"_qs);
        QCOMPARE(document.readString(QStringLiteral("Andere"), QStringLiteral("Taste7"), QString()),
                 u"fremd"_qs);
        // The numbers share their leading digits, so a match on part of a name would return
        // another section's value. For 77 the repeated section would give -1, since "zweite" is
        // not an integer.
        for (const int i : {0, 1, 7, 77, 770, 7777, 49998, 49999})
            QCOMPARE(document.readInteger(QStringLiteral("S%1").arg(i), QStringLiteral("K"), -1), i);
        // The last section is S49999, so this one is missing although S5000 exists.
        QCOMPARE(document.readString(QStringLiteral("S50000"), QStringLiteral("k"), u"<fehlt>"_qs),
                 u"<fehlt>"_qs);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileRules)
#include "test_settings_file_rules.moc"

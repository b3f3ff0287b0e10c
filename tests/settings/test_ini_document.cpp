/*
 * Feeds INI text as raw bytes to IniDocument and checks what comes out, without touching the disk.
 * The reading test looks one key up twice per row, as text and as an integer, so a row states both
 * answers. The writing test applies the same three changes to each row's bytes, compares the
 * result byte for byte and then parses it again. Qt Test runs the function ending in _data first
 * and repeats the test of the same name for each row. QFETCH finds a column by its name, so names
 * and types must agree between the two.
 */
#include "settings/IniDocument.h"

#include <QTest>

namespace {

// The text as a UTF-16LE file with its byte order mark, as Notepad saves "Unicode".
QByteArray utf16File(const QString &text)
{
    // The constructor takes a C string and stops at a NUL. The mark has none, so two bytes are
    // stored. An empty text gives the mark alone, which one of the writing rows relies on.
    QByteArray bytes("\xFF\xFE");
    // The loop goes over UTF-16 units, not whole characters, and puts the low byte first. 🍵 is the
    // pair D83C DF75 and becomes the bytes 3C D8 75 DF.
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// Passed to readInteger as the default, so a row that expects it says that the value was not taken
// as an integer. No row may use -999 as a real value.
constexpr int kNoInteger = -999;

} // namespace

// Files as Windows' profile service reads and writes them.
class TestIniDocument : public QObject {
    Q_OBJECT

private slots:
    void readsAsWindowsDoes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text"); // "<fehlt>": the key is missing
        QTest::addColumn<int>("integer");  // as an integer, kNoInteger when it is none

        // One pair of quotes around the whole value goes.
        QTest::newRow("double quotes") << QByteArray("[G]\r\nTitel=\"Zitat\"\r\n") << u"G"_qs << u"Titel"_qs
                                       << u"Zitat"_qs << kNoInteger;
        QTest::newRow("empty quotes")
            << QByteArray("[G]\r\nTitel=\"\"\r\n") << u"G"_qs << u"Titel"_qs << QString() << kNoInteger;
        QTest::newRow("blanks outside go, inside stay")
            << QByteArray("[V]\r\nTaste1Text =  \" Tee \"  \r\n") << u"V"_qs << u"Taste1Text"_qs
            << u" Tee "_qs << kNoInteger;
        QTest::newRow("single quotes, a path with a blank")
            << QByteArray("[Klang]\r\nKlang='/tmp/gong 1.wav'\r\n") << u"Klang"_qs << u"Klang"_qs
            << u"/tmp/gong 1.wav"_qs << kNoInteger;
        QTest::newRow("an integer in quotes") << QByteArray("[Laufzeit]\r\nVoreinstellung=\"20\"\r\n")
                                              << u"Laufzeit"_qs << u"Voreinstellung"_qs << u"20"_qs << 20;
        // The dollar sign marks a hexadecimal number: $320 is 3*256 + 2*16 = 800. The text keeps
        // the sign.
        QTest::newRow("a hexadecimal integer in single quotes")
            << QByteArray("[Piep]\r\nFrequenz='$320'\r\n") << u"Piep"_qs << u"Frequenz"_qs << u"$320"_qs
            << 800;
        // This row and the next belong together. The text keeps its blank in both, but as an
        // integer a leading blank is passed over while a trailing one makes the value no integer.
        QTest::newRow("a blank inside the quotes before an integer")
            << QByteArray("[L]\r\nV=\" 20\"\r\n") << u"L"_qs << u"V"_qs << u" 20"_qs << 20;
        QTest::newRow("a blank inside the quotes after an integer")
            << QByteArray("[L]\r\nV=\"20 \"\r\n") << u"L"_qs << u"V"_qs << u"20 "_qs << kNoInteger;
        QTest::newRow("only one pair goes") << QByteArray("[G]\r\nTitel=\"\"Tee\"\"\r\n") << u"G"_qs
                                            << u"Titel"_qs << u"\"Tee\""_qs << kNoInteger;
        // The value is 3002 characters long with its quotes. Cutting to 2047 first would lose the
        // closing quote, and the opening one would then stay in the text as unpaired.
        QTest::newRow("the cut after the quotes")
            << QByteArray("[G]\r\nTitel=\"" + QByteArray(3000, 'a') + "\"\r\n") << u"G"_qs << u"Titel"_qs
            << QString(2047, u'a') << kNoInteger;
        // Unpaired quotes, and quotes inside, stay.
        QTest::newRow("an opening quote alone") << QByteArray("[G]\r\nTitel=\"Zitat\r\n") << u"G"_qs
                                                << u"Titel"_qs << u"\"Zitat"_qs << kNoInteger;
        QTest::newRow("a closing quote alone")
            << QByteArray("[L]\r\nV=20\"\r\n") << u"L"_qs << u"V"_qs << u"20\""_qs << kNoInteger;
        // The same character is first and last here, but one quote is no pair and must stay.
        QTest::newRow("one quote") << QByteArray("[G]\r\nTitel=\"\r\n") << u"G"_qs << u"Titel"_qs << u"\""_qs
                                   << kNoInteger;
        QTest::newRow("a double and a single quote") << QByteArray("[G]\r\nTitel=\"Zitat'\r\n") << u"G"_qs
                                                     << u"Titel"_qs << u"\"Zitat'"_qs << kNoInteger;
        QTest::newRow("quotes inside") << QByteArray("[G]\r\nTitel=Er sagt \"Tee\"\r\n") << u"G"_qs
                                       << u"Titel"_qs << u"Er sagt \"Tee\""_qs << kNoInteger;

        // CR alone, LF and CR LF all end a line.
        QTest::newRow("CR alone") << QByteArray(
                                         "[Grundeinstellungen]\rTitel=Tee\r[Laufzeit]\rVoreinstellung=20\r")
                                  << u"Laufzeit"_qs << u"Voreinstellung"_qs << u"20"_qs << 20;
        QTest::newRow("CR alone, the key of an earlier section")
            << QByteArray("[Grundeinstellungen]\rTitel=Tee\r[Laufzeit]\rVoreinstellung=20")
            << u"Grundeinstellungen"_qs << u"Titel"_qs << u"Tee"_qs << kNoInteger;
        // If a lone CR did not end the line, the header [Laufzeit] would go unnoticed and its key
        // could turn up in the section before it.
        QTest::newRow("CR alone, a key not in the section")
            << QByteArray("[Grundeinstellungen]\rTitel=Tee\r[Laufzeit]\rVoreinstellung=20\r")
            << u"Grundeinstellungen"_qs << u"Voreinstellung"_qs << u"<fehlt>"_qs << kNoInteger;
        QTest::newRow("all three in one file")
            << QByteArray("[A]\rk=1\n[B]\r\nk=2\r[C]\nk=3") << u"b"_qs << u"K"_qs << u"2"_qs << 2;
        // This is two line ends, LF and then a lone CR, with an empty line between them that must
        // not disturb the lookup.
        QTest::newRow("LF then CR") << QByteArray("[A]\n\rk=1\n\r") << u"A"_qs << u"k"_qs << u"1"_qs << 1;

        // UTF-16LE with its byte order mark, with characters Windows-1252 has not.
        QTest::newRow("UTF-16LE") << utf16File(u"[Grundeinstellungen]\r\nTitel=Grüntee ☕ 🍵\r\n"_qs)
                                  << u"Grundeinstellungen"_qs << u"Titel"_qs << u"Grüntee ☕ 🍵"_qs
                                  << kNoInteger;
        QTest::newRow("UTF-16LE, names in any case")
            << utf16File(u"[PIEP]\r\n  LÄNGE = 300 \r\n"_qs) << u"Piep"_qs << u"Länge"_qs << u"300"_qs << 300;
        QTest::newRow("UTF-16LE, CR alone and quotes")
            << utf16File(u"[Laufzeit]\rVoreinstellung=\"20\"\r"_qs) << u"Laufzeit"_qs << u"Voreinstellung"_qs
            << u"20"_qs << 20;
        // The plus binds tighter than <<, so the stray byte is part of the file column. Half a
        // UTF-16 unit must not spoil the 7 before it.
        QTest::newRow("UTF-16LE, an odd last byte")
            << utf16File(u"[L]\r\nV=7"_qs) + 'x' << u"L"_qs << u"V"_qs << u"7"_qs << 7;
    }

    void readsAsWindowsDoes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, integer);
        const IniDocument document(file);
        // The default differs from an empty string, which keeps a key with an empty value apart
        // from a missing key.
        QCOMPARE(document.readString(section, key, u"<fehlt>"_qs), text);
        QCOMPARE(document.readInteger(section, key, kNoInteger), integer);
    }

    void writesAsWindowsReadsIt_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The changes of every row: a key replaced, a key added to its
        // section, a key in a new section.
        QTest::newRow("no file: CR LF")
            << QByteArray()
            << QByteArray("[Laufzeit]\r\nVoreinstellung=14\r\n[Alarm]\r\nNeu=1\r\n[Piep]\r\nAnzahl=2\r\n");
        // There is no line end to copy, so CR LF is used, and the header first gets the end it
        // lacks.
        QTest::newRow("one line without its end: CR LF")
            << QByteArray("[Laufzeit]")
            << QByteArray("[Laufzeit]\r\nVoreinstellung=14\r\n[Alarm]\r\nNeu=1\r\n[Piep]\r\nAnzahl=2\r\n");
        QTest::newRow("the UTF-8 mark alone: CR LF")
            << QByteArray("\xEF\xBB\xBF")
            << QByteArray("\xEF\xBB\xBF[Laufzeit]\r\nVoreinstellung=14\r\n[Alarm]\r\nNeu=1\r\n[Piep]"
                          "\r\nAnzahl=2\r\n");
        QTest::newRow("CR alone")
            << QByteArray("[Laufzeit]\rVoreinstellung=3\r[Alarm]\rArt=Piep\r")
            << QByteArray("[Laufzeit]\rVoreinstellung=14\r[Alarm]\rArt=Piep\rNeu=1\r[Piep]\rAnzahl=2\r");
        // The empty line after the replaced key stays, and the last line is given a CR before
        // Neu=1 follows it.
        QTest::newRow("CR alone, no end after the last line")
            << QByteArray("[Laufzeit]\rVoreinstellung=3\r\r[Alarm]\rArt=Piep")
            << QByteArray("[Laufzeit]\rVoreinstellung=14\r\r[Alarm]\rArt=Piep\rNeu=1\r[Piep]\rAnzahl=2\r");
        // The new key goes right below [Alarm] and above the empty line, so the gap between the
        // sections is kept.
        QTest::newRow("LF stays LF")
            << QByteArray("[Alarm]\n\n[Laufzeit]\nVoreinstellung=3\n")
            << QByteArray("[Alarm]\nNeu=1\n\n[Laufzeit]\nVoreinstellung=14\n[Piep]\nAnzahl=2\n");
        // Added lines take CR LF from the comment line at the top. The replaced line keeps its own
        // CR, and lines not touched keep theirs.
        QTest::newRow("mixed: the first line end counts")
            << QByteArray("; Zieh\r\n[Laufzeit]\nVoreinstellung=3\r[Alarm]\n")
            << QByteArray(
                   "; Zieh\r\n[Laufzeit]\nVoreinstellung=14\r[Alarm]\nNeu=1\r\n[Piep]\r\nAnzahl=2\r\n");
        QTest::newRow("UTF-16LE stays UTF-16LE")
            << utf16File(u"[Laufzeit]\r\nVoreinstellung=3\r\n[Alarm]\r\nArt=Piep\r\n"_qs)
            << utf16File(
                   u"[Laufzeit]\r\nVoreinstellung=14\r\n[Alarm]\r\nArt=Piep\r\nNeu=1\r\n[Piep]\r\nAnzahl=2\r\n"_qs);
        QTest::newRow("UTF-16LE, CR alone")
            << utf16File(u"[Laufzeit]\rVoreinstellung=3\r[Alarm]\r"_qs)
            << utf16File(u"[Laufzeit]\rVoreinstellung=14\r[Alarm]\rNeu=1\r[Piep]\rAnzahl=2\r"_qs);
        QTest::newRow("UTF-16LE, the mark alone")
            << utf16File(QString())
            << utf16File(u"[Laufzeit]\r\nVoreinstellung=14\r\n[Alarm]\r\nNeu=1\r\n[Piep]\r\nAnzahl=2\r\n"_qs);
        // The odd byte has to move behind the added lines. Left in its place, it would shift each
        // following UTF-16 unit by one byte.
        QTest::newRow("UTF-16LE, an odd last byte stays last")
            << utf16File(u"[Alarm]\r\n"_qs) + 'x'
            << utf16File(
                   u"[Alarm]\r\nNeu=1\r\n[Laufzeit]\r\nVoreinstellung=14\r\n[Piep]\r\nAnzahl=2\r\n"_qs) +
                   'x';
    }

    void writesAsWindowsReadsIt()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QByteArray written = IniDocument(before).withValues({
            {u"Laufzeit"_qs, u"Voreinstellung"_qs, u"14"_qs},
            {u"Alarm"_qs, u"Neu"_qs, u"1"_qs},
            {u"Piep"_qs, u"Anzahl"_qs, u"2"_qs},
        });
        QCOMPARE(written, after);
        // And reads back as written, each key in its section.
        const IniDocument reread(written);
        QCOMPARE(reread.readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, kNoInteger), 14);
        QCOMPARE(reread.readInteger(u"Alarm"_qs, u"Neu"_qs, kNoInteger), 1);
        QCOMPARE(reread.readInteger(u"Piep"_qs, u"Anzahl"_qs, kNoInteger), 2);
        // Anzahl was written to [Piep], so asking for it in [Laufzeit] must give the default.
        QCOMPARE(reread.readInteger(u"Laufzeit"_qs, u"Anzahl"_qs, kNoInteger), kNoInteger);
    }

    void aUtf16FileKeepsWhatWindows1252HasNot()
    {
        const QByteArray before = utf16File(u"[Grundeinstellungen]\r\nTitel=Grüntee ☕\r\n"_qs);
        const QByteArray written =
            IniDocument(before).withValues({{u"Grundeinstellungen"_qs, u"Meldung"_qs, u"Fertig 🍵"_qs}});
        // The new value is stored in the file's own encoding, so the emoji arrives whole and the
        // old title's cup is not turned into a question mark.
        QCOMPARE(written, utf16File(u"[Grundeinstellungen]\r\nTitel=Grüntee ☕\r\nMeldung=Fertig 🍵\r\n"_qs));
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestIniDocument)
#include "test_ini_document.moc"

/*
 * Checks IniFile on a real disk: how it loads a settings file, and how a save takes a lock and
 * replaces the file by a new one. A test lays out its files in a temporary folder that init()
 * empties beforehand, calls load() or write(), and then looks at the bytes, the inode, the owner
 * or the folder's entries. Where two processes must meet, the INI_WRITER program is started. Where
 * permissions must count, it runs as the user nobody, and such tests are skipped without root.
 * Size limits and alarms apply to the whole process, so small guard objects set them and take them
 * back.
 */
#include "base/AppError.h"
#include "base/IEventPump.h"
#include "LockHolder.h"
#include "settings/DiskFile.h"
#include "settings/IniFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using TestFiles::readAll;
using TestFiles::writeAll;

// Lowers the largest file this process may write for as long as it lives, so
// that a write is refused by the system (root ignores permission bits).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // A write past the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write fails with an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again even without root.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

// Ends the test process (SIGALRM) when a step hangs instead of returning.
class Watchdog {
public:
    // A process has a single alarm, and setting a new one replaces the old. Two of these objects
    // must therefore not live at the same time.
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    // Cancels the pending alarm, so a test that finished in time does not end the process during a
    // later one.
    ~Watchdog() { alarm(0); }
};

// Reads a file's metadata, of the link itself when followLinks is false. A path that cannot be
// looked up gives a structure of zeros instead of an error, so an inode number of 0 means there
// was no such file.
struct stat statOf(const QString &path, bool followLinks = true)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (followLinks)
        ::stat(name.constData(), &st);
    else
        ::lstat(name.constData(), &st);
    return st;
}

// The error box's text for a refused write, with its reason.
QString refusedMessage(const QString &path, const QString &reason)
{
    // The two-argument form of arg() fills both places in one pass, so a percent sign in the path
    // is not taken for a placeholder.
    return QStringLiteral("In %1 kann nicht geschrieben werden: %2").arg(path, reason);
}

// load() hands this text out as it is, while a refused write wraps it in the message of
// refusedMessage().
const QString kForeignLink = u"Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers zu "
                             u"einer Datei, die nicht ihm gehört"_qs;

// Whether a folder holds a temp file of a save of Zieh.ini.
bool holdsATempFile(const QStringList &entries)
{
    // Temp files may carry a random ending after this name, so the entries are compared by prefix
    // and not for equality.
    const QString prefix = QString::fromLatin1(DiskFile::tempFileName("Zieh.ini"));
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &e) { return e.startsWith(prefix); });
}

// Serves as the user number and also as the group number of nobody in the chown calls below.
constexpr uid_t kNobody = 65534;

// Counts how often a waiting write lets the program's events run.
class CountingPump : public IEventPump {
public:
    int calls = 0;
    void deliverPendingEvents() override { ++calls; }
};

// The names in a folder, hidden ones too.
QStringList entriesOf(const QString &folder)
{
    // Hidden brings in the lock file, whose name starts with a dot, and System brings in FIFOs.
    // Sorting by name gives a fixed order, so the result can be compared with a written list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// Holds the tests as private slots, which Qt Test finds and runs in the order they are declared.
// One object serves them all, so m_dir is shared and tests are kept apart only by init() clearing
// it.
class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The command prefix that runs a program as the unprivileged user nobody,
    // from a copy that nobody can reach wherever the build folder lies
    // (tests/support/as_nobody.sh): empty unless the tests run as root and
    // setpriv is installed.
    static QStringList asNobodyWhereRoot()
    {
        // An empty list tells the caller to skip its test. Root itself would not do as the writer,
        // because permission bits do not stop it.
        if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            return {};
        return {QStringLiteral("bash"), QStringLiteral(AS_NOBODY)};
    }

    // A program folder "prog" in the given folder, which nobody may reach;
    // empty if it could not be made.
    static QString programFolderIn(const QTemporaryDir &top)
    {
        const QString folder = top.filePath(QStringLiteral("prog"));
        // QTemporaryDir makes its folder for its owner alone (0700), so nobody could not pass
        // through it to "prog" without this chmod. Failure is returned as an empty string because
        // QVERIFY cannot be used in a function that returns a value.
        if (::chmod(QFile::encodeName(top.path()).constData(), 0755) != 0 || !QDir().mkdir(folder))
            return QString();
        return folder;
    }

    // 2000 lines of a section of their own, which every save must keep.
    static QByteArray fillerLines()
    {
        // Comes to about 100 KB: 2000 lines of 48 to 51 bytes. Each save has to read and replace
        // all of it, which gives two writers time to overlap.
        QByteArray filler = "[Platz]\n";
        for (int i = 0; i < 2000; ++i)
            filler += "Zeile" + QByteArray::number(i) + "=" + QByteArray(40, 'x') + "\n";
        return filler;
    }

    // Two writer processes at once, each saving `count` keys of its own one
    // by one ("Links1"... and "Rechts1"... in [Beide]), started through the
    // given command prefix (empty: directly). Afterwards every key of both is
    // in the file: no save lost what the other wrote.
    static void runTwoWritersAtOnce(const QString &file, int count, const QStringList &prefix)
    {
        std::array<QProcess, 2> writers;
        const std::array<QString, 2> names = {u"Links"_qs, u"Rechts"_qs};
        // Both processes are started before either is waited for. Waiting inside this loop would
        // run them one after the other and test nothing about sharing.
        for (std::size_t w = 0; w < writers.size(); ++w) {
            QStringList command = prefix;
            command << QStringLiteral(INI_WRITER) << file << QStringLiteral("Beide") << names[w]
                    << QString::number(count);
            // start() takes the argument list by reference, so by the time it runs takeFirst() has
            // already removed the program from it. With the prefix for nobody, the program is bash
            // and the script, INI_WRITER and its arguments follow. With an empty prefix,
            // INI_WRITER itself is the program.
            writers[w].start(command.takeFirst(), command);
        }
        for (QProcess &writer : writers) {
            // A failed check returns from this helper only, not from the test that called it.
            // Callers therefore have to ask QTest::currentTestFailed() before they go on.
            QVERIFY(writer.waitForFinished(120000));
            QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        }
        const IniDocument document = IniFile(file).load();
        for (const QString &name : names) {
            // The writer numbers its keys from 1 and stores the number as the value, as in
            // Links1=1. A lost key gives the default -1 and fails the comparison.
            for (int i = 1; i <= count; ++i)
                QCOMPARE(document.readInteger(QStringLiteral("Beide"), name + QString::number(i), -1), i);
        }
    }

private slots:
    // Qt Test calls this before each test, and before each row of a test with data, so nothing a
    // row left behind reaches the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (const QString &entry :
             QDir(m_dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // The first call removes files, links and FIFOs and fails on a folder, which the
            // second call then takes. In this order a link is gone before the folder call could
            // look through it.
            QFile::remove(m_dir.filePath(entry));
            QDir(m_dir.filePath(entry)).removeRecursively();
        }
    }

    void missingFileReadsAsEmpty()
    {
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(ini.load().readInteger(QStringLiteral("A"), QStringLiteral("b"), 12), 12);
        // Loading must not create the file, even though it answers with defaults.
        QVERIFY(!QFile::exists(path(QStringLiteral("Zieh.ini"))));
    }

    void namesMatchWithoutRegardToCase()
    {
        // The names differ in case from those asked for below, one entry has blanks around its
        // name and value, and $E is hexadecimal for 14.
        writeAll(path(QStringLiteral("Zieh.ini")),
                 "[GRUNDEINSTELLUNGEN]\r\nlinks=5\r\n  OBEN  =  -7  \r\n[laufzeit]\r\nVOREINSTELLUNG=$E\r\n");
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Links"), 0), 5);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Oben"), 0), -7);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 14);
        // A key of another section is not found.
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Links"), 99), 99);
    }

    void emptyValueIsNotAMissingKey()
    {
        writeAll(path(QStringLiteral("Zieh.ini")), "[Grundeinstellungen]\nTitel=\nLinks=\nOben=20x\n");
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        const QString section = QStringLiteral("Grundeinstellungen");
        // Titel is there with nothing after the equals sign, so the answer is an empty string.
        // Meldung is not there at all, and only then is the default given.
        QCOMPARE(ini.load().readString(section, QStringLiteral("Titel"), QStringLiteral("Zieh-Wart")),
                 QString());
        QCOMPARE(ini.load().readString(section, QStringLiteral("Meldung"), QStringLiteral("fehlt")),
                 QStringLiteral("fehlt"));
        // Integer keys without an integer value give their default.
        QCOMPARE(ini.load().readInteger(section, QStringLiteral("Links"), 3), 3);
        // The value is "20x". Its leading digits must not be read as 20, so the default 4 comes
        // back.
        QCOMPARE(ini.load().readInteger(section, QStringLiteral("Oben"), 4), 4);
    }

    void windows1252BothWays()
    {
        // The bytes \x80 and \x96 are the euro sign and the en dash in Windows-1252. Latin-1 has
        // control characters there, so the row would fail if the file were decoded as Latin-1.
        writeAll(path(QStringLiteral("Zieh.ini")),
                 "[Piep]\nL\xE4nge=300\n[Voreinstellungen]\nTaste6Text=Kr\xE4utertee \x80\x96\n");
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.load().readInteger(QStringLiteral("Piep"), QStringLiteral("Länge"), 0), 300);
        QCOMPARE(ini.load().readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Taste6Text"),
                                       QString()),
                 QStringLiteral("Kräutertee €–"));

        ini.write(
            {{QStringLiteral("Grundeinstellungen"), QStringLiteral("Zeit anhängen"), QStringLiteral("0")}});
        // The emoji is two UTF-16 units but must give a single question mark. The letters ü and ß
        // have bytes of their own, \xFC and \xDF.
        ini.write({{QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"),
                    QStringLiteral("Grüntee ☕ 🍵 ß")}});
        const QByteArray bytes = readAll(ini.fileName());
        QVERIFY2(bytes.contains("Zeit anh\xE4ngen=0\n"), bytes.constData());
        // No byte for the cup and the emoji: one '?' each.
        QVERIFY2(bytes.contains("Titel=Gr\xFCntee ? ? \xDF\n"), bytes.constData());
    }

    void valuesAreCutAt2047Characters()
    {
        const QByteArray longValue(3000, 'a');
        writeAll(path(QStringLiteral("Zieh.ini")), "[Alarm]\nArt=" + longValue + "\n");
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        const QString read = ini.load().readString(QStringLiteral("Alarm"), QStringLiteral("Art"), QString());
        QCOMPARE(read.size(), 2047);
        QCOMPARE(read, QString(2047, u'a'));
    }

    void writesKeepEveryOtherLineByteForByte()
    {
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
        // The last line has no line end and holds bytes above 127. The three writes below cover
        // the three cases: a key replaced, a key added to its section, and a new section.
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        // The whole line is rebuilt, not just its value: the key takes the caller's spelling and
        // the blanks around the equals sign go.
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // The new key is placed after Frequenz and before the empty line, so the space between
        // sections stays where it was.
        ini.write({{QStringLiteral("Piep"), QStringLiteral("Länge"), QStringLiteral("250")}});
        // The section does not exist yet and goes to the end. The last line must first get its
        // missing CR LF, or the new header would be glued to it.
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
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // Its lines end as Windows writes them.
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))),
                 QByteArray("[Laufzeit]\r\nVoreinstellung=14\r\n"));
    }

    void fileNameMatchesWithoutRegardToCase()
    {
        writeAll(path(QStringLiteral("ZIEH.INI")), "[Laufzeit]\nVoreinstellung=3\n");
        IniFile reader(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(reader.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0),
                 3);
        IniFile writer(path(QStringLiteral("Zieh.INI")));
        writer.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("9")}});
        // A second name in this list would mean that the write had created a file of its own
        // beside ZIEH.INI. The hidden lock file is not listed because the filter leaves hidden
        // entries out.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZIEH.INI")});
        QCOMPARE(reader.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0),
                 9);
    }

    void refusedWriteRaisesTheMessage()
    {
        // The folder of the settings path is a regular file.
        writeAll(path(QStringLiteral("kein-ordner")), "x");
        IniFile ini(path(QStringLiteral("kein-ordner/Zieh.ini")));
        try {
            ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("1")}});
            // Reached only when write() returns normally. QFAIL records the failure and leaves the
            // test.
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), refusedMessage(path(QStringLiteral("kein-ordner/Zieh.ini")),
                                                 u"Ein Teil des Pfades ist kein Ordner"_qs));
        }
    }

    void interruptedWriteLeavesTheFileIntact()
    {
        // The system refuses to write past 64 bytes: the new file cannot be
        // completed, and the old one must stay exactly as it was.
        QByteArray before = "[Voreinstellungen]\n";
        for (int i = 1; i <= 6; ++i)
            before += "Taste" + QByteArray::number(i) + "Text=" + QByteArray(20, 'x') + "\n";
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        bool raised = false;
        {
            // The limit holds for the whole process, so it is confined to this block and lifted at
            // its closing brace. The flag outside the block carries the result to the checks after
            // it.
            FileSizeLimit limit(64);
            try {
                ini.write(
                    {{QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"), QStringLiteral("neu")}});
            } catch (const AppError &e) {
                raised = true;
                QCOMPARE(e.message(), refusedMessage(ini.fileName(),
                                                     u"Die Datei würde größer, als das System zulässt"_qs));
            }
        }
        QVERIFY(raised);
        // The old content is compared in full. A save that wrote over the file in place would have
        // left it damaged at this point.
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void lookupRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<fehlt>": the key is missing
        QTest::newRow("umlaut in either case")
            << QByteArray("[PIEP]\nL\xC4NGE=300\n") << u"Piep"_qs << u"Länge"_qs << u"300"_qs;
        // The literal is split because a hex escape takes in every hex digit after it, and the
        // next letter of the key is an "a". Š is \x8A and š is \x9A in Windows-1252, so ASCII case
        // folding alone would not match them.
        QTest::newRow("Š and š") << QByteArray("[S]\n\x8A"
                                               "a=1\n")
                                 << u"S"_qs << u"ša"_qs << u"1"_qs;
        QTest::newRow("Ÿ and ÿ") << QByteArray("[\x9F]\nk=2\n") << u"ÿ"_qs << u"k"_qs << u"2"_qs;
        // Names are compared without turning ß into two letters. Upper-casing to SS would make
        // this key equal to "strasse" and find a value.
        QTest::newRow("ß is not ss") << QByteArray("[S]\nstra\xDF"
                                                   "e=1\n")
                                     << u"S"_qs << u"strasse"_qs << u"<fehlt>"_qs;
        // \xA0 is the no-break space. It is trimmed like a blank or a tab, around the key and
        // around the value.
        QTest::newRow("no-break space and tabs are blanks")
            << QByteArray("[S]\n\xA0\tk \xA0=\t v \xA0\r\n") << u"S"_qs << u"k"_qs << u"v"_qs;
        QTest::newRow("header name trimmed, rest ignored")
            << QByteArray(" [ Piep ] ; x\nk=1\n") << u"piep"_qs << u"k"_qs << u"1"_qs;
        QTest::newRow("header without bracket")
            << QByteArray("[Piep\nk=1") << u"Piep"_qs << u"k"_qs << u"1"_qs;
        // The later [a] is not searched even though the first [A] lacks the key. The sections are
        // not merged, so y=3 is out of reach.
        QTest::newRow("first section of a name counts")
            << QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\ny=3\n") << u"A"_qs << u"y"_qs << u"<fehlt>"_qs;
        QTest::newRow("first entry of a key counts")
            << QByteArray("[A]\nk=1\nK=2\n") << u"A"_qs << u"k"_qs << u"1"_qs;
        QTest::newRow("comment") << QByteArray("[A]\n ;k=1\n") << u"A"_qs << u"k"_qs << u"<fehlt>"_qs;
        QTest::newRow("entry before every section")
            << QByteArray("k=1\n[A]\n") << u"A"_qs << u"k"_qs << u"<fehlt>"_qs;
        // Only the first equals sign divides key and value, and any later one belongs to the
        // value.
        QTest::newRow("value with =") << QByteArray("[A]\nk = a=b \n") << u"A"_qs << u"k"_qs << u"a=b"_qs;
        // The value ends at the lone CR and is "a". The "b" after it is a line of its own without
        // an equals sign.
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
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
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
        // Each section S0 to S49999 holds its own number as the value of k, so a lookup that lands
        // in the wrong section shows at once.
        for (int i = 0; i < 50000; ++i)
            file += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
        // A second section s77 and, further down, a second TASTE500 repeat earlier names in
        // another case. The first of each must win, so "zweite" may not come back from any lookup.
        file += "[s77]\nk=zweite\n[Voreinstellungen]\n";
        for (int i = 0; i < 100000; ++i)
            file += "Taste" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        file += "TASTE500=zweite\n[Andere]\nTaste7=fremd\n";
        writeAll(path(QStringLiteral("Zieh.ini")), file);
        const IniDocument document = IniFile(path(QStringLiteral("Zieh.ini"))).load();
        const QString section = QStringLiteral("voreinstellungen");
        // A sample of the keys, each looked up through the lines one by one.
        for (const int i : {0, 1, 7, 500, 12345, 54321, 99998, 99999})
            QCOMPARE(document.readInteger(section, QStringLiteral("Taste%1").arg(i), -1), i);
        QCOMPARE(document.readString(section, QStringLiteral("taste500"), QString()), QStringLiteral("500"));
        // One past the last key written. Taste10000 and other names close to it exist, so a lookup
        // that matched only part of a name would show here.
        QCOMPARE(document.readString(section, QStringLiteral("Taste100000"), u"<fehlt>"_qs), u"<fehlt>"_qs);
        QCOMPARE(document.readString(QStringLiteral("Andere"), QStringLiteral("Taste7"), QString()),
                 u"fremd"_qs);
        // These numbers begin alike (7, 77, 770, 7777) and include the ends of the range. For 77
        // the answer must be the first section's 77, not the text of the repeated one.
        for (const int i : {0, 1, 7, 77, 770, 7777, 49998, 49999})
            QCOMPARE(document.readInteger(QStringLiteral("S%1").arg(i), QStringLiteral("K"), -1), i);
        QCOMPARE(document.readString(QStringLiteral("S50000"), QStringLiteral("k"), u"<fehlt>"_qs),
                 u"<fehlt>"_qs);
    }

    void aSaveLeavesTheOldFileWhole()
    {
        // The new content goes to a new file: whatever still has the old file
        // open (or a save cut short) sees the old content complete.
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n" + QByteArray(100000, ';') + "\n";
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        QFile old(path(QStringLiteral("Zieh.ini")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Noted before the save. The file stays open in "old", so its inode cannot be freed and
        // its number cannot be given to the new file, which makes the later comparison reliable.
        const ino_t oldInode = statOf(old.fileName()).st_ino;
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // The open file still refers to the old inode although its path now leads to the new one,
        // so it reads the old content to the end.
        QCOMPARE(old.readAll(), before);
        QVERIFY(statOf(old.fileName()).st_ino != oldInode);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 14);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void refusedWhereNoNewFileCanBeMade_data()
    {
        QTest::addColumn<bool>("folderOwnedByUser");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("refusal"); // empty: written
        // The file itself may be written, but a save needs a new file beside it, which this folder
        // does not let nobody make. The save is refused and does not fall back to writing in
        // place.
        QTest::newRow("folder refuses new files, file writable")
            << false << 0644 << u"Die Zugriffsrechte erlauben es nicht"_qs;
        // Replacing a file by renaming needs rights on the folder only, and nobody owns the folder
        // here. The write protection is honoured all the same.
        QTest::newRow("write-protected file") << true << 0444 << u"Die Datei ist schreibgeschützt"_qs;
        QTest::newRow("both writable") << true << 0644 << QString();
    }

    void refusedWhereNoNewFileCanBeMade()
    {
        // As the unprivileged user nobody, for whom permissions count.
        QFETCH(bool, folderOwnedByUser);
        QFETCH(int, fileMode);
        QFETCH(QString, refusal);
        QStringList command = asNobodyWhereRoot();
        if (command.isEmpty())
            QSKIP("needs root and setpriv to write as another user");
        QTemporaryDir top;
        const QString folder = programFolderIn(top);
        QVERIFY(!folder.isEmpty());
        if (folderOwnedByUser)
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        const QString file = folder + QStringLiteral("/Zieh.ini");
        const QByteArray before = "[Laufzeit]\r\nVoreinstellung=3\r\n";
        writeAll(file, before);
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        // Set after the content has been written and the owner changed, both done as root. The
        // writer process then meets the file exactly as the row describes it.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(fileMode)) == 0);

        QProcess writer;
        // The arguments are the file, the section, the start of the key names and how many keys to
        // write. A count of 1 gives the key Voreinstellung1 with the value 1, which is the line
        // expected below.
        command << QStringLiteral(INI_WRITER) << file << QStringLiteral("Laufzeit")
                << QStringLiteral("Voreinstellung") << QStringLiteral("1");
        writer.start(command.takeFirst(), command);
        QVERIFY(writer.waitForFinished(30000));
        const QString errors = QString::fromLocal8Bit(writer.readAllStandardError()).trimmed();
        if (!refusal.isEmpty()) {
            // The writer reports a refused save by the exit code 1 and prints the message to its
            // error output, where the test picks it up.
            QCOMPARE(writer.exitCode(), 1);
            QCOMPARE(errors, refusedMessage(file, refusal));
            QCOMPARE(readAll(file), before);
        } else {
            QVERIFY2(writer.exitCode() == 0, qPrintable(errors));
            QCOMPARE(readAll(file), before + "Voreinstellung1=1\r\n");
        }
        // No temp file stays; the lock file where the folder let it be made.
        QStringList expected{QStringLiteral("Zieh.ini")};
        // Put first because entryList() sorts by name and the lock file's leading dot comes before
        // the Z.
        if (folderOwnedByUser)
            expected.prepend(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected);
    }

    void anotherUsersUnreadableLockFileIsNamed()
    {
        // In a sticky folder that everyone may write in, another user's lock
        // file that nobody may not open: not nobody's to remove, so the box names it.
        QStringList command = asNobodyWhereRoot();
        if (command.isEmpty())
            QSKIP("needs root and setpriv to write as another user");
        QTemporaryDir top;
        const QString folder = programFolderIn(top);
        QVERIFY(!folder.isEmpty());
        // With the sticky bit, a file can be removed or renamed only by its owner, the folder's
        // owner or root. The lock file is root's, so nobody can neither open it nor clear it away.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const QString file = folder + QStringLiteral("/Zieh.ini");
        const QByteArray before = "[Laufzeit]\r\nVoreinstellung=3\r\n";
        writeAll(file, before);
        // Nobody owns the settings file and may write it, which leaves the lock file as the thing
        // that refuses the save.
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        const QString lock = folder + u'/' + QString::fromLatin1(DiskFile::lockFileName("Zieh.ini"));
        writeAll(lock, QByteArray());
        // The lock file stays with the user running the test, and mode 0600 shuts out everyone
        // else.
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0600) == 0);

        QProcess writer;
        command << QStringLiteral(INI_WRITER) << file << QStringLiteral("Laufzeit")
                << QStringLiteral("Voreinstellung") << QStringLiteral("1");
        writer.start(command.takeFirst(), command);
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(writer.readAllStandardError()).trimmed(),
                 refusedMessage(file,
                                u".Zieh.ini.lock lässt sich nicht öffnen: Die Zugriffsrechte erlauben es "
                                u"nicht"_qs));
        QCOMPARE(readAll(file), before);
    }

    void savesInAFolderThatCannotBeReadKeepEachOthersKeys()
    {
        // A folder that the user may write but not list (0333): two programs
        // saving at the same time, as nobody, still lose nothing.
        const QStringList asNobody = asNobodyWhereRoot();
        if (asNobody.isEmpty())
            QSKIP("needs root and setpriv to write as another user");
        QTemporaryDir top;
        const QString folder = programFolderIn(top);
        QVERIFY(!folder.isEmpty());
        const QString file = folder + QStringLiteral("/Zieh.ini");
        const QByteArray filler = fillerLines();
        // Content and owners are set before the folder's mode is reduced.
        writeAll(file, filler);
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        // Mode 0333 allows making and reaching files but not listing them. A save must therefore
        // cope without seeing the folder's entries, and its lock must work just the same.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0333) == 0);

        runTwoWritersAtOnce(file, 60, asNobody);
        // A check that failed in the helper has ended the helper only. Without this return the
        // test would go on with a file already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // The keys of both writers are in a new section behind the filler, so the file must still
        // start with the filler byte for byte.
        QVERIFY(IniFile(file).load().bytes().startsWith(filler));
    }

    void aSaveKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<gid_t>("group");
        QTest::addColumn<int>("mode");
        // This row needs root, since only root may give a file away. The next row uses the running
        // user's own numbers and works for any user.
        QTest::newRow("another user's file") << kNobody << gid_t(kNobody) << 0640;
        QTest::newRow("own file, open to the group") << geteuid() << getegid() << 0664;
    }

    void aSaveKeepsOwnerGroupAndMode()
    {
        QFETCH(uid_t, owner);
        QFETCH(gid_t, group);
        QFETCH(int, mode);
        if (owner != geteuid() && geteuid() != 0)
            QSKIP("needs root to give a file to another user");
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        // A save puts a new file in the place of the old one, and a new file would belong to the
        // saving user with default permissions. Owner, group and mode must therefore be carried
        // over on purpose.
        QVERIFY(::chown(QFile::encodeName(file).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(mode)) == 0);
        IniFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        const struct stat after = statOf(file);
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        // The mask keeps the permission, set-id and sticky bits and drops the file type, which
        // st_mode also holds.
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
    }

    void anythingButARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << u"fifo"_qs;
        QTest::newRow("folder") << u"folder"_qs;
        QTest::newRow("link to a FIFO") << u"link"_qs;
    }

    void anythingButARegularFile()
    {
        // Reads as missing, refuses a save, and nothing waits on it.
        QFETCH(QString, kind);
        const QString file = path(QStringLiteral("Zieh.ini"));
        // For the link, the FIFO lies beside Zieh.ini under the name "pipe". For the plain FIFO it
        // is Zieh.ini itself, and for the folder this name is not used.
        const QByteArray fifo = QFile::encodeName(kind == u"link"_qs ? path(QStringLiteral("pipe")) : file);
        if (kind == u"folder"_qs)
            QVERIFY(QDir().mkdir(file));
        else
            QVERIFY(::mkfifo(fifo.constData(), 0644) == 0);
        if (kind == u"link"_qs)
            QVERIFY(QFile::link(path(QStringLiteral("pipe")), file));
        // Looks at the entry itself and not through a link. The mode includes the type, so the
        // comparison at the end also shows that the entry was not replaced by a regular file.
        const mode_t before = statOf(file, false).st_mode;

        // Opening a FIFO that has no other end open can block for good. If load() or write() did
        // so, the alarm would end the process after 20 seconds.
        const Watchdog watchdog(20);
        IniFile ini(file);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 12),
                 12);
        try {
            ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), refusedMessage(file, u"Zieh.ini ist keine gewöhnliche Datei"_qs));
        }
        QCOMPARE(statOf(file, false).st_mode, before);
    }

    void linksStayLinks_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("link to a file yet to be made") << false;
    }

    void linksStayLinks()
    {
        QFETCH(bool, targetExists);
        QTemporaryDir elsewhere;
        // The target has a different name and lies in another folder, so a new file placed beside
        // the link would be told apart from a write through it.
        const QString target = elsewhere.filePath(QStringLiteral("zieh-einstellungen.ini"));
        if (targetExists)
            writeAll(target, "[Alarm]\nArt=Klang\n");
        const QString link = path(QStringLiteral("Zieh.ini"));
        QVERIFY(QFile::link(target, link));
        IniFile ini(link);
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        // An existing target gives its LF to the new lines. A target that the save creates has no
        // line end to copy and gets CR LF.
        const QByteArray expected = targetExists
                                        ? QByteArray("[Alarm]\nArt=Klang\n[Laufzeit]\nVoreinstellung=14\n")
                                        : QByteArray("[Laufzeit]\r\nVoreinstellung=14\r\n");
        QCOMPARE(readAll(target), expected);
        // The lock file lies beside the link, nothing new beside the target.
        QCOMPARE(entriesOf(elsewhere.path()), QStringList{QStringLiteral("zieh-einstellungen.ini")});
        QCOMPARE(entriesOf(m_dir.path()),
                 (QStringList{QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")), u"Zieh.ini"_qs}));
    }

    void linksOfOthersAreNotFollowed_data()
    {
        // Who owns the link, the link's folder and the file it leads to
        // (the running user: -1); whether the save follows the link.
        QTest::addColumn<int>("linkOwner");
        QTest::addColumn<int>("folderOwner");
        QTest::addColumn<int>("targetOwner"); // 0: no file there yet
        QTest::addColumn<bool>("followed");
        // The running user's number is known only at run time, so -1 stands for it. It cannot be
        // given as 0 for root, because 0 in the target column means that there is no file yet.
        const int self = -1;
        const int other = int(kNobody);
        QTest::newRow("another user's link to my file") << other << self << self << false;
        QTest::newRow("another user's link to a file yet to be made") << other << self << 0 << false;
        QTest::newRow("my link to another user's file") << self << self << other << true;
        QTest::newRow("the folder owner's link to my file") << other << other << self << false;
        QTest::newRow("the folder owner's link to a file yet to be made in my folder")
            << other << other << 0 << false;
        // Together the rows give the rule: a link of the running user's is followed, and another
        // user's link only when the file it leads to belongs to that same user. Owning the folder
        // makes no difference by itself.
        QTest::newRow("the folder owner's link to the folder owner's file")
            << other << other << other << true;
        QTest::newRow("my link in another user's folder to my file") << self << other << self << true;
    }

    void linksOfOthersAreNotFollowed()
    {
        // A link in a folder that others may write to must not turn a save
        // (root's above all) onto a file that someone else chose.
        QFETCH(int, linkOwner);
        QFETCH(int, folderOwner);
        QFETCH(int, targetOwner);
        QFETCH(bool, followed);
        if (geteuid() != 0)
            QSKIP("needs root to give links and files to another user");
        // Turns the table's -1 into the effective user number and passes other values on. The
        // result also serves as the group number below.
        const auto uidOf = [](int owner) { return owner < 0 ? geteuid() : uid_t(owner); };
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("geheim.conf"));
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        if (targetOwner != 0) {
            writeAll(target, before);
            QVERIFY(::chown(QFile::encodeName(target).constData(), uidOf(targetOwner), uidOf(targetOwner)) ==
                    0);
        }
        const QString folder = path(QStringLiteral("offen"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), uidOf(folderOwner), uidOf(folderOwner)) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        const QString link = folder + QStringLiteral("/Zieh.ini");
        QVERIFY(QFile::link(target, link));
        // lchown changes the owner of the link. Plain chown would go through it and change the
        // target, or fail where there is no target yet.
        QVERIFY(::lchown(QFile::encodeName(link).constData(), uidOf(linkOwner), uidOf(linkOwner)) == 0);

        IniFile ini(link);
        // Read under the same rule: a link that is not followed reads as the defaults, and says why.
        QString unread;
        // The first argument would receive the size flag, which is of no interest here. The second
        // receives the reason for not reading and must stay empty when the link is followed.
        const int read = ini.load(nullptr, &unread)
                             .readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 12);
        // The 3 comes from the target's content, so it is expected only when the link is followed
        // and a file is there. Otherwise the default 12 shows that nothing was read.
        QCOMPARE(read, followed && targetOwner != 0 ? 3 : 12);
        QCOMPARE(unread, followed ? QString() : kForeignLink);
        QString raised;
        try {
            ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        } catch (const AppError &e) {
            raised = e.message();
        }
        // One comparison covers both outcomes: a followed link must raise no error, and the text
        // stays empty.
        QCOMPARE(raised, followed ? QString() : refusedMessage(link, kForeignLink));
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(readAll(target), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
        } else {
            QCOMPARE(readAll(target), targetOwner != 0 ? before : QByteArray("<missing>"));
        }
        // Nothing is ever made beside the target but the file itself.
        QCOMPARE(entriesOf(elsewhere.path()),
                 targetOwner != 0 || followed ? QStringList{u"geheim.conf"_qs} : QStringList{});
        QVERIFY(!holdsATempFile(entriesOf(folder)));
    }

    void noLineBreakOrNulReachesTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written"); // what the write adds to the file
        QTest::newRow("LF in a value")
            << u"Grundeinstellungen"_qs << u"Titel"_qs << u"Grün\n[Laufzeit]\nVoreinstellung=40\n[Klang]"_qs
            << QByteArray("[Grundeinstellungen]\nTitel=Gr\xFCn [Laufzeit] Voreinstellung=40 [Klang]\n");
        // CR LF together gives one blank, while two LF in a row give two, which is why "d" and "e"
        // stand two blanks apart.
        QTest::newRow("CR LF, CR and LF in a value")
            << u"Grundeinstellungen"_qs << u"Meldung"_qs << u"a\r\nb\rc\nd\n\ne"_qs
            << QByteArray("[Grundeinstellungen]\nMeldung=a b c d  e\n");
        // The literal's length is passed along with it, so the NUL in the middle does not end the
        // string. On writing it is dropped and not replaced by a blank.
        QTest::newRow("NUL in a value") << u"Klang"_qs << u"Klang"_qs << u"/tee/gong\0.wav"_qs
                                        << QByteArray("[Klang]\nKlang=/tee/gong.wav\n");
        // The cleaned key has a bracket inside it, but its line does not begin with one, so it is
        // read back as an entry and not as a header.
        QTest::newRow("line break in a key")
            << u"Klang"_qs << u"Klang\n[Laufzeit]\nVoreinstellung"_qs << u"1"_qs
            << QByteArray("[Klang]\nKlang [Laufzeit] Voreinstellung=1\n");
        QTest::newRow("line break in a section") << u"Alarm\n[Laufzeit"_qs << u"Voreinstellung"_qs << u"40"_qs
                                                 << QByteArray("[Alarm [Laufzeit]\nVoreinstellung=40\n");
    }

    void noLineBreakOrNulReachesTheFile()
    {
        // Whatever a caller passes, a write adds one line for a key (and one
        // for a new section): it can never start a section or key of its own.
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        const QString file = path(QStringLiteral("Zieh.ini"));
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        writeAll(file, before);
        IniFile ini(file);
        ini.write({{section, key, value}});
        QCOMPARE(readAll(file), before + written);
        // The texts above try to set this key to 40 or 1 from within a name or a value. The 3
        // shows that no line of their own came of it.
        QCOMPARE(ini.load().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), 3);
        // Written again, the same key is found and replaced in its line.
        ini.write({{section, key, value}});
        // The names must be cleaned in the same way when they are searched for. If the raw name
        // were compared with the file, each write would add another line.
        QCOMPARE(readAll(file), before + written);
    }

    void aByteOrderMarkIsPassedOverAndKept_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("title");    // "Titel" as read
        QTest::addColumn<QByteArray>("after"); // once "Links" is written
        QTest::newRow("mark, then a section")
            << QByteArray("\xEF\xBB\xBF[Grundeinstellungen]\r\nTitel=Tee\r\n") << u"Tee"_qs
            << QByteArray("\xEF\xBB\xBF[Grundeinstellungen]\r\nTitel=Tee\r\nLinks=5\r\n");
        // The UTF-8 mark does not change how the text is decoded: \xFC is still read as the
        // Windows-1252 ü. The mark and the blanks are skipped only to recognise the header, and
        // remain in the file.
        QTest::newRow("mark, blanks, a section")
            << QByteArray("\xEF\xBB\xBF \t[grundeinstellungen]\nTitel=Gr\xFCn\n[Laufzeit]\n") << u"Grün"_qs
            << QByteArray("\xEF\xBB\xBF \t[grundeinstellungen]\nTitel=Gr\xFCn\nLinks=5\n[Laufzeit]\n");
        QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << u"<fehlt>"_qs
                                        << QByteArray("\xEF\xBB\xBF[Grundeinstellungen]\r\nLinks=5\r\n");
        // Only at the very start is it a mark: later it is a line's text.
        QTest::newRow("the bytes in a later line")
            << QByteArray("[Laufzeit]\n\xEF\xBB\xBF[Grundeinstellungen]\nTitel=Tee\n") << u"<fehlt>"_qs
            << QByteArray("[Laufzeit]\n\xEF\xBB\xBF[Grundeinstellungen]\nTitel=Tee\n[Grundeinstellungen]"
                          "\nLinks=5\n");
    }

    void aByteOrderMarkIsPassedOverAndKept()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, title);
        QFETCH(QByteArray, after);
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, before);
        IniFile ini(file);
        QCOMPARE(ini.load().readString(u"Grundeinstellungen"_qs, u"Titel"_qs, u"<fehlt>"_qs), title);
        ini.write({{u"Grundeinstellungen"_qs, u"Links"_qs, QStringLiteral("5")}});
        QCOMPARE(readAll(file), after);
        QCOMPARE(ini.load().readInteger(u"Grundeinstellungen"_qs, u"Links"_qs, -1), 5);
    }

    void aFileBeyondTheLimitIsNeitherReadNorChanged()
    {
        // A file no real settings file comes near: left unread and unchanged,
        // whatever it holds. One byte less is read as usual.
        const QString file = path(QStringLiteral("Zieh.ini"));
        // Ends with a semicolon, so the NUL bytes that truncate() appends fall into a comment line
        // and the key above stays readable.
        const QByteArray head = "[Laufzeit]\nVoreinstellung=3\n;";
        writeAll(file, head);
        // Grows the file to exactly the limit without writing that much data. This is the largest
        // size that is still read.
        QVERIFY(::truncate(QFile::encodeName(file).constData(), DiskFile::kMaxSize) == 0);
        IniFile ini(file);
        // Starts as true so that load() has to clear it. If the flag were left untouched, the
        // check below would notice.
        bool tooLarge = true;
        QCOMPARE(ini.load(&tooLarge).readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, 12), 3);
        QVERIFY(!tooLarge);

        QVERIFY(::truncate(QFile::encodeName(file).constData(), DiskFile::kMaxSize + 1) == 0);
        // One byte more and the same key gives the default, with the flag telling this apart from
        // a file that merely lacks the key.
        QCOMPARE(ini.load(&tooLarge).readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, 12), 12);
        QVERIFY(tooLarge);
        QVERIFY(!DiskFile::read(file).bytes);
        QString raised;
        try {
            ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("14")}});
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, refusedMessage(file, u"Die Datei ist größer als 16 MB"_qs));
        QCOMPARE(QFileInfo(file).size(), DiskFile::kMaxSize + 1);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The size was compared above and the start is compared here, which shows the refused
        // write changed neither without reading the whole file.
        QCOMPARE(f.read(head.size()), head);
    }

    void aHeldLockRefusesTheWriteAfterItsWait()
    {
        // Another process holds the lock and does not let go: the write
        // lets the program's events run while it tries again, and after its
        // limit it is refused, saying why; the file stays as it was.
        const QString file = path(QStringLiteral("Zieh.ini"));
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        writeAll(file, before);
        LockHolder holder(path(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini"))), 120);
        // The holder needs a moment to get the lock. Without this wait the write below could be
        // first and succeed.
        QVERIFY(holder.waitUntilHeld());
        CountingPump pump;
        // The wait is cut to half a second and given the counting pump, so the test can measure
        // how long write() tried and whether events were served meanwhile.
        IniFile ini(file, {}, {}, DiskFile::LockWait{&pump, std::chrono::milliseconds(500)});
        QElapsedTimer clock;
        clock.start();
        QString raised;
        try {
            ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("14")}});
        } catch (const AppError &e) {
            raised = e.message();
        }
        const qint64 waited = clock.elapsed();
        QCOMPARE(raised, refusedMessage(file, u"Die Einstellungen werden gerade von einem anderen Programm "
                                              u"geschrieben"_qs));
        // The lower bound shows that the write did not give up early. The upper one is wide, so a
        // busy machine does not fail the test.
        QVERIFY2(waited >= 500 && waited < 20000, qPrintable(QString::number(waited)));
        // Ten calls in a wait of 500 ms means events are served about every 50 ms or more often on
        // average.
        QVERIFY2(pump.calls >= 10, qPrintable(QString::number(pump.calls)));
        QCOMPARE(readAll(file), before);

        // Once the lock is free again, the same write goes through.
        holder.release();
        // The same object is used again, so a refused write must leave it fit for another attempt.
        ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("14")}});
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
    }

    void twoProcessesKeepEachOthersKeys()
    {
        // Two programs saving at the same time: each save reads, changes and
        // replaces the whole file, and none may lose what the other wrote.
        const QString file = path(QStringLiteral("Zieh.ini"));
        const QByteArray filler = fillerLines();
        writeAll(file, filler);
        // An empty prefix starts INI_WRITER directly, so this needs no root. Each process makes
        // 100 saves of its own, 200 in all.
        runTwoWritersAtOnce(file, 100, {});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(IniFile(file).load().bytes().startsWith(filler));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void manyKeysInOneWriteAsIfOneAfterTheOther_data()
    {
        QTest::addColumn<QByteArray>("before");
        // A null array means that the file is not created at all, which the test checks with
        // isNull(). An array that is empty but not null would create an empty file.
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("some keys, CRLF, blank lines")
            << QByteArray("[Piep]\r\nfrequenz=440\r\n\r\n[Voreinstellungen]\r\nTaste3Zeit=5\r\n\r\n"
                          "[Grundeinstellungen]\r\nTitel=alt\r\n");
        QTest::newRow("last line without its end") << QByteArray("[Grundeinstellungen]\nMinimieren=0");
        QTest::newRow("a foreign section last") << QByteArray("[Laufzeit]\nVoreinstellung=3\n[Fremd]\nx=1");
        // Frequenz and Länge are missing from the first [Piep] and must be added there, not in the
        // later [piep].
        QTest::newRow("a section twice, the first counts")
            << QByteArray("[Piep]\nAnzahl=1\n[Klang]\n[piep]\nAnzahl=2\n");
    }

    void manyKeysInOneWriteAsIfOneAfterTheOther()
    {
        // One write of many keys gives the same file, byte for byte, as
        // writing them one by one in the same order; a key given twice ends
        // with its last value.
        QFETCH(QByteArray, before);
        // Neu, NEU and neu name one section, and "a" and "A" one key in it, so that key must end
        // as a single line with the value 3. Some sections come up again after others, which tests
        // that each addition finds its proper place.
        const std::vector<IniChange> changes = {
            {u"Laufzeit"_qs, u"Voreinstellung"_qs, u"14"_qs},
            {u"Alarm"_qs, u"Art"_qs, u"Klang"_qs},
            {u"Piep"_qs, u"Frequenz"_qs, u"1000"_qs},
            {u"Piep"_qs, u"Länge"_qs, u"300"_qs},
            {u"Klang"_qs, u"Klang"_qs, u"/tee/gong.wav"_qs},
            {u"Grundeinstellungen"_qs, u"Titel"_qs, u"Tee"_qs},
            {u"Voreinstellungen"_qs, u"Taste1Text"_qs, u"Mate"_qs},
            {u"Voreinstellungen"_qs, u"Taste3Zeit"_qs, u"60"_qs},
            {u"Neu"_qs, u"a"_qs, u"1"_qs},
            {u"NEU"_qs, u"b"_qs, u"2"_qs},
            {u"Grundeinstellungen"_qs, u"Minimieren"_qs, u"1"_qs},
            {u"Grundeinstellungen"_qs, u"Zeit anhängen"_qs, u"0"_qs},
            {u"neu"_qs, u"A"_qs, u"3"_qs},
        };
        const QString one = path(u"einzeln.ini"_qs);
        const QString all = path(u"zusammen.ini"_qs);
        if (!before.isNull()) {
            writeAll(one, before);
            writeAll(all, before);
        }
        IniFile single(one);
        // Thirteen separate saves, each of which reads the file the one before it left. This gives
        // the reference for the single write that follows.
        for (const IniChange &c : changes)
            single.write({{c.section, c.key, c.value}});
        IniFile(all).write(changes);
        QCOMPARE(readAll(all), readAll(one));
    }

    void aWriteHonoursTheLockOfItsFolder()
    {
        // Whoever holds the lock file's lock holds every writer back, also
        // one in another process; the lock file is never replaced.
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        const QString lockPath = path(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")));
        // This first save creates the lock file, so there is an inode to note and compare at the
        // end.
        IniFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        const ino_t lockInode = statOf(lockPath).st_ino;
        // statOf() gives 0 for a file it cannot find, so this makes sure the lock file exists.
        QVERIFY(lockInode != 0);

        // A flock belongs to the open file and not to the process, and an inherited descriptor
        // would keep it alive. O_CLOEXEC keeps it out of the writer started below, so closing it
        // here really frees the lock.
        const int lockFd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX), 0);
        QProcess writer;
        writer.start(QStringLiteral(INI_WRITER),
                     {file, QStringLiteral("Beide"), QStringLiteral("K"), u"1"_qs});
        QVERIFY(writer.waitForStarted(30000));
        // A writer that ignored the lock would be done well within this time. The check after it
        // confirms that nothing was written while it waited.
        QVERIFY(!writer.waitForFinished(1500)); // waits for the lock
        QVERIFY(!readAll(file).contains("K1="));
        ::close(lockFd);
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitCode(), 0);
        QVERIFY(readAll(file).contains("K1=1"));
        // The key from the first save must survive, since the waiting writer may read the file
        // only once it has the lock.
        QVERIFY(readAll(file).contains("Voreinstellung=4"));
        // If a save replaced the lock file, one process could lock the old inode and another the
        // new one, and both would write at once.
        QCOMPARE(statOf(lockPath).st_ino, lockInode);
    }

    void aDeadSavesTempFileGoesWithTheNextSave()
    {
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        // The name is formed by the same function that the saves use, so the leftover is
        // recognised as one of theirs.
        const QString temp = path(QString::fromLatin1(DiskFile::tempFileName("Zieh.ini")));
        writeAll(temp, QByteArray(100000, 'x')); // what a killed save left
        writeAll(temp + u"-x1y2z3"_qs, "x");     // and what one of a unique name left
        IniFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QVERIFY(!QFile::exists(temp));
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
        // Hidden entries are included, so the exact list also shows that the leftover with the
        // random ending is gone.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")), u"Zieh.ini"_qs}));
    }

    void plantedTempNamesAreSteppedAround_data()
    {
        // What is planted under the old fixed temp name or one like the new ones.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("a link to another file") << u"link"_qs << QString();
        QTest::newRow("a folder") << u"folder"_qs << QString();
        QTest::newRow("a FIFO") << u"fifo"_qs << QString();
        QTest::newRow("another user's file") << u"foreign"_qs << QString();
        // The planted name looks like one a save would choose, yet it is a link and no save's own
        // file, so it must not be cleared away.
        QTest::newRow("a link under a random name") << u"link"_qs << u"-abc123"_qs;
    }

    void plantedTempNamesAreSteppedAround()
    {
        // Something that no save of this user's made under a temp file's
        // name stays as it is, and so does whatever it leads to; the save
        // goes ahead under a name of its own.
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        // The link rows point here. If the save opened or cleared the temp name through the link,
        // this content would change.
        const QString other = path(u"anderes.txt"_qs);
        writeAll(other, "fremd");
        const QString temp = path(QString::fromLatin1(DiskFile::tempFileName("Zieh.ini")) + suffix);
        const QByteArray tempName = QFile::encodeName(temp);
        if (kind == u"link"_qs) {
            QVERIFY(QFile::link(other, temp));
        } else if (kind == u"folder"_qs) {
            QVERIFY(QDir().mkdir(temp));
        } else if (kind == u"fifo"_qs) {
            QVERIFY(::mkfifo(tempName.constData(), 0644) == 0);
        } else {
            if (geteuid() != 0)
                QSKIP("needs root to give a file to another user");
            writeAll(temp, "seins");
            QVERIFY(::chown(tempName.constData(), kNobody, kNobody) == 0);
        }
        // Taken without following links, so the comparison after the save is about the planted
        // entry itself.
        const struct stat before = statOf(temp, false);
        // If the save opened the planted FIFO it could block, and the alarm would then end the
        // process.
        const Watchdog watchdog(20);
        IniFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
        QCOMPARE(readAll(other), QByteArray("fremd"));
        const struct stat after = statOf(temp, false);
        // An equal inode and an equal mode show that the entry was not removed and made anew, nor
        // changed in its kind or permissions.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (kind == u"foreign"_qs)
            QCOMPARE(readAll(temp), QByteArray("seins"));
        // The save's own temp file is gone.
        QCOMPARE(entriesOf(m_dir.path()).size(), 4);
    }

    void aSaveKeepsExtendedAttributesAndTheAccessList_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("user attribute") << QByteArray("user.herkunft") << QByteArray("Teeküche");
        // An access list granting nobody read access: version 2, then the
        // entries (tag, permissions, id) for owner, nobody, group, mask, others.
        QByteArray acl;
        // Both helpers append the low byte first. le32 sends its lower half ahead: 65534 is 0xFFFE
        // and becomes the bytes FE FF 00 00.
        const auto le16 = [&acl](quint16 v) { acl.append(char(v & 0xff)).append(char(v >> 8)); };
        const auto le32 = [&](quint32 v) { le16(quint16(v & 0xffff)), le16(quint16(v >> 16)); };
        le32(2);
        // Fills the id field of the entries that name no particular user or group.
        const quint32 anyId = 0xffffffffu;
        // The entries have to stand in this order for the kernel to accept the list, and a list
        // that names a user also needs the mask entry. With 4 bytes of version and five entries of
        // 8 bytes, the value is 44 bytes long.
        const quint32 entries[][3] = {
            {0x01, 6, anyId}, {0x02, 4, kNobody}, {0x04, 4, anyId}, {0x10, 4, anyId}, {0x20, 0, anyId}};
        for (const auto &e : entries) {
            le16(quint16(e[0]));
            le16(quint16(e[1]));
            le32(e[2]);
        }
        QTest::newRow("access list") << QByteArray("system.posix_acl_access") << acl;
    }

    void aSaveKeepsExtendedAttributesAndTheAccessList()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        const QByteArray fileName = QFile::encodeName(file);
        // Not every file system supports both kinds of attribute. That says nothing about a save,
        // so the row is skipped with the system's reason and does not fail.
        if (::setxattr(fileName.constData(), name.constData(), value.constData(), value.size(), 0) != 0)
            QSKIP(qPrintable(u"the file system takes no %1: %2"_qs.arg(
                QString::fromLatin1(name), QString::fromLocal8Bit(strerror(errno)))));
        // Read after the attribute is set, because an access list changes the mode. With the list
        // above, the group bits show the mask's 4 and the mode is 0640.
        const mode_t mode = statOf(file).st_mode;
        IniFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
        QByteArray read(4096, '\0');
        // Returns the length of the value, or -1 when the attribute is gone. It reads from the
        // path and thus from the new file that took the old one's place.
        const ssize_t n = ::getxattr(fileName.constData(), name.constData(), read.data(), read.size());
        QVERIFY2(n >= 0, strerror(errno));
        // The buffer is larger than the value, so only the first n bytes are compared.
        QCOMPARE(read.first(n), value);
        QCOMPARE(statOf(file).st_mode, mode);
    }
};

// Supplies this test program's own main(), again without the need for a display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"

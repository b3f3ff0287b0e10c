#include "platform/AppError.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lowers the largest file this process may write for as long as it lives, so
// that a write is refused by the system (root ignores permission bits).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (const QString &entry : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(entry));
    }

    void missingFileReadsAsEmpty()
    {
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("b"), 12), 12);
        QVERIFY(!QFile::exists(path(QStringLiteral("Zieh.ini"))));
    }

    void namesMatchWithoutRegardToCase()
    {
        writeAll(path(QStringLiteral("Zieh.ini")),
                 "[GRUNDEINSTELLUNGEN]\r\nlinks=5\r\n  OBEN  =  -7  \r\n[laufzeit]\r\nVOREINSTELLUNG=$E\r\n");
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Links"), 0), 5);
        QCOMPARE(ini.readInteger(QStringLiteral("Grundeinstellungen"), QStringLiteral("Oben"), 0), -7);
        QCOMPARE(ini.readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 14);
        // A key of another section is not found.
        QCOMPARE(ini.readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Links"), 99), 99);
    }

    void emptyValueIsNotAMissingKey()
    {
        writeAll(path(QStringLiteral("Zieh.ini")), "[Grundeinstellungen]\nTitel=\nLinks=\nOben=20x\n");
        const IniFile ini(path(QStringLiteral("Zieh.ini")));
        const QString section = QStringLiteral("Grundeinstellungen");
        QCOMPARE(ini.readString(section, QStringLiteral("Titel"), QStringLiteral("Zieh-Wart")), QString());
        QCOMPARE(ini.readString(section, QStringLiteral("Meldung"), QStringLiteral("fehlt")),
                 QStringLiteral("fehlt"));
        // Integer keys without an integer value give their default.
        QCOMPARE(ini.readInteger(section, QStringLiteral("Links"), 3), 3);
        QCOMPARE(ini.readInteger(section, QStringLiteral("Oben"), 4), 4);
    }

    void windows1252BothWays()
    {
        writeAll(path(QStringLiteral("Zieh.ini")), "[Piep]\nL\xE4nge=300\n[Voreinstellungen]\nTaste6Text=Kr\xE4utertee \x80\x96\n");
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(ini.readInteger(QStringLiteral("Piep"), QStringLiteral("Länge"), 0), 300);
        QCOMPARE(ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("Taste6Text"), QString()),
                 QStringLiteral("Kräutertee €–"));

        ini.writeString(QStringLiteral("Grundeinstellungen"), QStringLiteral("Zeit anhängen"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"),
                        QStringLiteral("Grüntee ☕ 🍵 ß"));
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
        const QString read = ini.readString(QStringLiteral("Alarm"), QStringLiteral("Art"), QString());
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
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        IniFile ini(path(QStringLiteral("Zieh.ini")));
        ini.writeInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 14);
        ini.writeInteger(QStringLiteral("Piep"), QStringLiteral("Länge"), 250);
        ini.writeString(QStringLiteral("Grundeinstellungen"), QStringLiteral("Links"), QStringLiteral("-12"));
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
        ini.writeInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 14);
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
    }

    void fileNameMatchesWithoutRegardToCase()
    {
        writeAll(path(QStringLiteral("ZIEH.INI")), "[Laufzeit]\nVoreinstellung=3\n");
        IniFile reader(path(QStringLiteral("Zieh.ini")));
        QCOMPARE(reader.readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 3);
        IniFile writer(path(QStringLiteral("Zieh.INI")));
        writer.writeInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 9);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZIEH.INI")});
        QCOMPARE(reader.readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 9);
    }

    void refusedWriteRaisesTheMessage()
    {
        // The folder of the settings path is a regular file.
        writeAll(path(QStringLiteral("kein-ordner")), "x");
        IniFile ini(path(QStringLiteral("kein-ordner/Zieh.ini")));
        try {
            ini.writeInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 1);
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("In %1 kann nicht geschrieben werden")
                                      .arg(path(QStringLiteral("kein-ordner/Zieh.ini"))));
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
            FileSizeLimit limit(64);
            try {
                ini.writeString(QStringLiteral("Grundeinstellungen"), QStringLiteral("Titel"), QStringLiteral("neu"));
            } catch (const AppError &e) {
                raised = true;
                QCOMPARE(e.message(), QStringLiteral("In %1 kann nicht geschrieben werden").arg(ini.fileName()));
            }
        }
        QVERIFY(raised);
        QCOMPARE(readAll(path(QStringLiteral("Zieh.ini"))), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"

#include "LockHolder.h"
#include "SettingsFileFixture.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>

// Whether the kernel lists the process as waiting for the write lock (flock)
// on the file of that inode, in /proc/locks as
// "1: -> FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF".
static bool waitsForTheLock(qint64 pid, ino_t inode)
{
    const QByteArray pidField = QByteArray::number(pid);
    const QByteArray inodeEnd = ':' + QByteArray::number(quint64(inode));
    for (const QByteArray &line : readAll(u"/proc/locks"_qs).split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 7 && f[1] == "->" && f[2] == "FLOCK" && f[4] == "WRITE" && f[5] == pidField &&
            f[6].endsWith(inodeEnd))
            return true;
    }
    return false;
}

// The lock of every save, other processes saving, and the temp files of a save.
class TestSettingsFileLock : public SettingsFileFixture {
    Q_OBJECT

private slots:
    void init() { emptyTheFolder(); }

    void aHeldLockRefusesTheWriteAfterItsWait()
    {
        // Another process holds the lock and does not let go: the write
        // lets the program's events run while it tries again, and after its
        // limit it is refused, saying why; the file stays as it was.
        const QString file = path(QStringLiteral("Zieh.ini"));
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        writeAll(file, before);
        LockHolder holder(path(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini"))), 120);
        QVERIFY(holder.waitUntilHeld());
        CountingPump pump;
        SettingsFile ini(file, {}, DiskFile::LockWait{&pump, std::chrono::milliseconds(500)});
        QElapsedTimer clock;
        clock.start();
        const QString raised = raisedBy([&] {
            ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("14")}});
        });
        const qint64 waited = clock.elapsed();
        QCOMPARE(raised, refusedMessage(file, u"Die Einstellungen werden gerade von einem anderen Programm "
                                              u"geschrieben"_qs));
        QVERIFY2(waited >= 500 && waited < 20000, qPrintable(QString::number(waited)));
        QVERIFY2(pump.calls >= 10, qPrintable(QString::number(pump.calls)));
        QCOMPARE(readAll(file), before);

        // Once the lock is free again, the same write goes through.
        holder.release();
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
        runTwoWritersAtOnce(file, 100, {});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(SettingsFile(file).load().bytes().startsWith(filler));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void manyKeysInOneWriteAsIfOneAfterTheOther_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("some keys, CRLF, blank lines")
            << QByteArray("[Piep]\r\nfrequenz=440\r\n\r\n[Voreinstellungen]\r\nTaste3Zeit=5\r\n\r\n"
                          "[Grundeinstellungen]\r\nTitel=alt\r\n");
        QTest::newRow("last line without its end") << QByteArray("[Grundeinstellungen]\nMinimieren=0");
        QTest::newRow("a foreign section last") << QByteArray("[Laufzeit]\nVoreinstellung=3\n[Fremd]\nx=1");
        QTest::newRow("a section twice, the first counts")
            << QByteArray("[Piep]\nAnzahl=1\n[Klang]\n[piep]\nAnzahl=2\n");
    }

    void manyKeysInOneWriteAsIfOneAfterTheOther()
    {
        // One write of many keys gives the same file, byte for byte, as
        // writing them one by one in the same order; a key given twice ends
        // with its last value.
        QFETCH(QByteArray, before);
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
        SettingsFile single(one);
        for (const IniChange &c : changes)
            single.write({{c.section, c.key, c.value}});
        SettingsFile(all).write(changes);
        QCOMPARE(readAll(all), readAll(one));
    }

    void aWriteHonoursTheLockOfItsFolder()
    {
        // Whoever holds the lock file's lock holds every writer back, also
        // one in another process; the lock file is never replaced.
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        const QString lockPath = path(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")));
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        const ino_t lockInode = statOf(lockPath).st_ino;
        QVERIFY(lockInode != 0);

        const int lockFd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX), 0);
        QProcess writer;
        startWriter(writer, {}, {file, QStringLiteral("Beide"), QStringLiteral("K"), u"1"_qs});
        QVERIFY(writer.waitForStarted(30000));
        // The writer is held back in the lock's wait, not yet done.
        QTRY_VERIFY_WITH_TIMEOUT(waitsForTheLock(writer.processId(), lockInode), 30000);
        QCOMPARE(writer.state(), QProcess::Running);
        QVERIFY(!readAll(file).contains("K1="));
        ::close(lockFd);
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitCode(), 0);
        QVERIFY(readAll(file).contains("K1=1"));
        QVERIFY(readAll(file).contains("Voreinstellung=4"));
        QCOMPARE(statOf(lockPath).st_ino, lockInode);
    }

    void aDeadSavesTempFileGoesWithTheNextSave()
    {
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        const QString temp = path(QString::fromLatin1(DiskFile::tempFileName("Zieh.ini")));
        writeAll(temp, QByteArray(100000, 'x')); // what a killed save left
        writeAll(temp + u"-x1y2z3"_qs, "x");     // and what one of a unique name left
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QVERIFY(!QFile::exists(temp));
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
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
        const QString other = path(u"anderes.txt"_qs);
        writeAll(other, "fremd");
        const QString planted = QString::fromLatin1(DiskFile::tempFileName("Zieh.ini")) + suffix;
        const QString temp = path(planted);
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
        const struct stat before = statOf(temp, false);
        const Watchdog watchdog(20);
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
        QCOMPARE(readAll(other), QByteArray("fremd"));
        const struct stat after = statOf(temp, false);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (kind == u"foreign"_qs)
            QCOMPARE(readAll(temp), QByteArray("seins"));
        // What was planted stays beside the file, the other file and the
        // lock file; the save's own temp file is gone.
        QCOMPARE(entriesOf(m_dir.path()),
                 (QStringList{QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")), planted,
                              u"Zieh.ini"_qs, u"anderes.txt"_qs}));
    }

    void aSaveKeepsExtendedAttributesAndTheAccessList_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("user attribute") << QByteArray("user.herkunft") << QByteArray("Teeküche");
        // An access list granting nobody read access: version 2, then the
        // entries (tag, permissions, id) for owner, nobody, group, mask, others.
        QByteArray acl;
        const auto le16 = [&acl](quint16 v) { acl.append(char(v & 0xff)).append(char(v >> 8)); };
        const auto le32 = [&](quint32 v) { le16(quint16(v & 0xffff)), le16(quint16(v >> 16)); };
        le32(2);
        const quint32 anyId = 0xffffffffu;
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
        if (::setxattr(fileName.constData(), name.constData(), value.constData(), value.size(), 0) != 0)
            QSKIP(qPrintable(u"the file system takes no %1: %2"_qs.arg(
                QString::fromLatin1(name), QString::fromLocal8Bit(strerror(errno)))));
        const mode_t mode = statOf(file).st_mode;
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("4")}});
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=4\n"));
        QByteArray read(4096, '\0');
        const ssize_t n = ::getxattr(fileName.constData(), name.constData(), read.data(), read.size());
        QVERIFY2(n >= 0, strerror(errno));
        QCOMPARE(read.first(n), value);
        QCOMPARE(statOf(file).st_mode, mode);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileLock)
#include "test_settings_file_lock.moc"

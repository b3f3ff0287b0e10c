#include "SettingsFileFixture.h"

#include <cstring>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// What a save raises, or nothing.
QString raisedBySave(const QString &file)
{
    return raisedBy([&] {
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
    });
}

// A small tmpfs of the test's own, unmounted when the test ends.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString &at, const char *size) : m_at(encoded(at))
    {
        m_mounted = ::mount("tmpfs", m_at.constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool remountReadOnly()
    {
        return ::mount(nullptr, m_at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_at;
    bool m_mounted = false;
};

} // namespace

class TestDiskFile : public QObject {
    Q_OBJECT

private slots:
    void linksAnywhereOnThePath_data()
    {
        // How the path reaches the file: "folder link" goes through another
        // user's link to a folder, "chain" through my link to another user's
        // link; whose the file at the end is; whether it is read and saved.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fileIsTheOthers");
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's folder link to my file") << u"folder link"_qs << false << false;
        QTest::newRow("another user's folder link to his file") << u"folder link"_qs << true << true;
        QTest::newRow("my link to another user's link to my file") << u"chain"_qs << false << false;
        QTest::newRow("my link to another user's link to his file") << u"chain"_qs << true << true;
    }

    void linksAnywhereOnThePath()
    {
        // The settings path lies in a folder another user may write to
        // (sudo -E keeps that user's XDG_CONFIG_HOME): a link of his, at
        // any part of the path, leads root neither to read nor to change a
        // file of root's.
        QFETCH(QString, way);
        QFETCH(bool, fileIsTheOthers);
        QFETCH(bool, followed);
        if (geteuid() != 0)
            QSKIP("needs root to give links and files to another user");
        QTemporaryDir top;
        QVERIFY(::chmod(encoded(top.path()).constData(), 0755) == 0);
        const QString hidden = top.filePath(u"geheim"_qs);
        QVERIFY(QDir().mkdir(hidden));
        const QString target = hidden + u"/Zieh.ini"_qs;
        const QByteArray before = "[Grundeinstellungen]\nTitel=Geheim\n[Laufzeit]\nVoreinstellung=3\n";
        writeAll(target, before);
        QVERIFY(::chmod(encoded(target).constData(), 0440) == 0);
        if (fileIsTheOthers)
            QVERIFY(::chown(encoded(target).constData(), kNobody, kNobody) == 0);
        const QString shared = top.filePath(u"offen"_qs);
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(::chown(encoded(shared).constData(), kNobody, kNobody) == 0);
        QString path;
        if (way == u"folder link"_qs) {
            QVERIFY(QFile::link(hidden, shared + u"/Ziehwart"_qs));
            QVERIFY(::lchown(encoded(shared + u"/Ziehwart"_qs).constData(), kNobody, kNobody) == 0);
            path = shared + u"/Ziehwart/Zieh.ini"_qs;
        } else {
            QVERIFY(QFile::link(target, shared + u"/seine"_qs));
            QVERIFY(::lchown(encoded(shared + u"/seine"_qs).constData(), kNobody, kNobody) == 0);
            path = top.filePath(u"Zieh.ini"_qs);
            QVERIFY(QFile::link(shared + u"/seine"_qs, path));
        }

        const DiskFile::Reading reading = DiskFile::read(path);
        QCOMPARE(reading.bytes.has_value(), followed);
        QCOMPARE(reading.failure.why, followed ? DiskFile::Refusal::None : DiskFile::Refusal::ForeignLink);
        if (followed)
            QCOMPARE(*reading.bytes, before);
        const SettingsFile::Contents loaded = SettingsFile(path).read();
        QCOMPARE(loaded.settings.headingText, followed ? u"Geheim"_qs : u"Zieh-Wart"_qs);
        QCOMPARE(loaded.unreadReason, followed ? QString() : kForeignLink);

        QCOMPARE(raisedBySave(path), followed ? QString() : refusedMessage(path, kForeignLink));
        QCOMPARE(readAll(target), followed ? QByteArray(before).replace("=3", "=14") : before);
        const struct stat st = statOf(target);
        QCOMPARE(int(st.st_mode & 07777), 0440);
        QCOMPARE(st.st_uid, fileIsTheOthers ? kNobody : 0u);
    }

    void whatReadsAsMissing_data()
    {
        // A path below the test's folder; what is made there first; the
        // refusal a reading reports (None: it reads as missing, silently).
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("made");
        QTest::addColumn<DiskFile::Refusal>("refusal");
        QTest::newRow("missing file") << u"Zieh.ini"_qs << QString() << DiskFile::Refusal::None;
        QTest::newRow("missing folder") << u"fehlt/Zieh.ini"_qs << QString() << DiskFile::Refusal::None;
        QTest::newRow("a folder of that name")
            << u"Zieh.ini"_qs << u"folder"_qs << DiskFile::Refusal::NotRegular;
        QTest::newRow("a file where the folder should be")
            << u"datei/Zieh.ini"_qs << u"file"_qs << DiskFile::Refusal::System;
    }

    void whatReadsAsMissing()
    {
        QFETCH(QString, path);
        QFETCH(QString, made);
        QFETCH(DiskFile::Refusal, refusal);
        QTemporaryDir dir;
        const QString first = dir.filePath(path.section(u'/', 0, 0));
        if (made == u"folder"_qs)
            QVERIFY(QDir().mkdir(first));
        else if (made == u"file"_qs)
            writeAll(first, "x");
        const DiskFile::Reading reading = DiskFile::read(dir.filePath(path));
        QVERIFY(!reading.bytes);
        QCOMPARE(reading.failure.why, refusal);
    }

    void plantedLockFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << u"fifo"_qs;
        QTest::newRow("link to another file") << u"link"_qs;
        QTest::newRow("link to nowhere") << u"dangling"_qs;
        QTest::newRow("socket") << u"socket"_qs;
        QTest::newRow("folder") << u"folder"_qs;
    }

    void plantedLockFile()
    {
        // Anything but a regular file under the lock file's name is neither
        // followed, nor waited on, nor used as the lock (a second lock file
        // beside it would let two saves run at once): the save is refused
        // and says which name is in the way.
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"Zieh.ini"_qs);
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        writeAll(file, before);
        const QString other = dir.filePath(u"anderes.txt"_qs);
        writeAll(other, "fremd");
        const QString lock = dir.filePath(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")));
        const QByteArray lockName = encoded(lock);
        if (kind == u"fifo"_qs) {
            QVERIFY(::mkfifo(lockName.constData(), 0666) == 0);
        } else if (kind == u"link"_qs) {
            QVERIFY(QFile::link(other, lock));
        } else if (kind == u"dangling"_qs) {
            QVERIFY(QFile::link(dir.filePath(u"nirgends"_qs), lock));
        } else if (kind == u"folder"_qs) {
            QVERIFY(QDir().mkdir(lock));
        } else {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(lockName.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, lockName.constData(), size_t(lockName.size()));
            QVERIFY(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
            ::close(s);
        }
        const Watchdog watchdog(20); // a save that waits on it ends the test
        QCOMPARE(raisedBySave(file), refusedMessage(file, u".Zieh.ini.lock ist keine gewöhnliche Datei"_qs));
        QCOMPARE(readAll(file), before);
        QCOMPARE(readAll(other), QByteArray("fremd"));
        QVERIFY(!QFile::exists(dir.filePath(u"nirgends"_qs)));
    }

    void aFullOrReadOnlyFileSystemIsNamed_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << u"full"_qs << u"Auf dem Datenträger ist kein Platz mehr frei"_qs;
        QTest::newRow("read-only, lock file there")
            << u"read-only"_qs << u"Das Dateisystem ist nur zum Lesen eingehängt"_qs;
        QTest::newRow("read-only, no lock file yet")
            << u"read-only, new"_qs << u"Das Dateisystem ist nur zum Lesen eingehängt"_qs;
    }

    void aFullOrReadOnlyFileSystemIsNamed()
    {
        // On a small tmpfs of the test's own: filled up, or mounted read-only.
        QFETCH(QString, state);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        SmallFileSystem fs(dir.path(), "size=64k");
        if (!fs.mounted())
            QSKIP("needs the right to mount a tmpfs");
        const QString file = dir.filePath(u"Zieh.ini"_qs);
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n";
        writeAll(file, before);
        if (state != u"read-only, new"_qs)
            QCOMPARE(raisedBySave(file), QString()); // makes the lock file
        const QByteArray saved = readAll(file);
        if (state == u"full"_qs) {
            QFile filler(dir.filePath(u"fueller"_qs));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
            }
        } else {
            QVERIFY(fs.remountReadOnly());
        }
        QCOMPARE(raisedBy([&] {
                     SettingsFile(file).write({{u"Grundeinstellungen"_qs, u"Titel"_qs, QString(8192, u'x')}});
                 }),
                 refusedMessage(file, reason));
        QCOMPARE(readAll(file), saved);
        const QStringList left = entriesOf(dir.path());
        QVERIFY2(!holdsATempFile(left), qPrintable(left.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestDiskFile)
#include "test_disk_file.moc"

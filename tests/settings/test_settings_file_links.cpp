/*
 * Covers a settings path that leads to a FIFO, a folder or a symbolic link, and the question whose
 * links a read or save may follow. The data functions list the cases, and each test builds its
 * layout in the fixture's folder before it loads and writes through one SettingsFile. Link targets
 * lie in a second temporary folder, so anything a save leaves beside the target shows up there. A
 * refusal is compared by its message, and an empty string stands for a save that went through.
 */
#include "SettingsFileFixture.h"

#include <QFileInfo>

// Links and what is not a regular file, read and saved.
class TestSettingsFileLinks : public SettingsFileFixture {
    Q_OBJECT

private slots:
    // QTest calls this before every test function and every data row, so the rows can each make a
    // Zieh.ini of their own kind.
    void init() { emptyTheFolder(); }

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
        // For the link row the FIFO is named "pipe" and Zieh.ini points to it; for the plain FIFO
        // row it takes the name Zieh.ini itself.
        const QByteArray fifo = QFile::encodeName(kind == u"link"_qs ? path(QStringLiteral("pipe")) : file);
        if (kind == u"folder"_qs)
            QVERIFY(QDir().mkdir(file));
        else
            QVERIFY(::mkfifo(fifo.constData(), 0644) == 0);
        if (kind == u"link"_qs)
            QVERIFY(QFile::link(path(QStringLiteral("pipe")), file));
        // The mode also holds the file type, so the comparison at the end would notice a save that
        // had put a regular file in this place.
        const mode_t before = statOf(file, false).st_mode;

        // Opening a FIFO for reading normally blocks until someone opens it for writing, and
        // nobody does here. The watchdog is therefore set up before the first load.
        const Watchdog watchdog(20);
        SettingsFile ini(file);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 12),
                 12);
        QCOMPARE(raisedBy([&] {
                     ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"),
                                 QStringLiteral("14")}});
                 }),
                 refusedMessage(file, u"Zieh.ini ist keine gewöhnliche Datei"_qs));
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
        const QString target = elsewhere.filePath(QStringLiteral("zieh-einstellungen.ini"));
        if (targetExists)
            writeAll(target, "[Alarm]\nArt=Klang\n");
        const QString link = path(QStringLiteral("Zieh.ini"));
        // The target may be missing: a symbolic link only stores a path, so the second row starts
        // with a link that leads nowhere.
        QVERIFY(QFile::link(target, link));
        SettingsFile ini(link);
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        // Renaming a new file onto the link would have replaced the link itself with a regular
        // file.
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        // An existing target keeps its LF endings for the added lines, while a file made by the
        // save gets CRLF.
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
        // uidOf turns any negative value into the running user's id. 0 is not free for that,
        // because in the targetOwner column it means that there is no file.
        const int self = -1;
        const int other = int(kNobody);
        // In these rows the running user's own link is followed wherever it leads. Someone else's
        // link is followed only when the same user owns the folder and the target too.
        QTest::newRow("another user's link to my file") << other << self << self << false;
        QTest::newRow("another user's link to a file yet to be made") << other << self << 0 << false;
        QTest::newRow("my link to another user's file") << self << self << other << true;
        QTest::newRow("the folder owner's link to my file") << other << other << self << false;
        // With no target there is no owner that could match the link's, so the save must not
        // create the file.
        QTest::newRow("the folder owner's link to a file yet to be made in my folder")
            << other << other << 0 << false;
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
        // Set by chmod because the umask trims the mode given by mkdir. The sticky bit is left
        // out, so the kernel's own protection of links in shared sticky folders does not step in
        // and a refusal comes from the program's rule.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        const QString link = folder + QStringLiteral("/Zieh.ini");
        QVERIFY(QFile::link(target, link));
        // lchown changes the link itself; chown would follow it and change the target's owner, or
        // fail where there is no target.
        QVERIFY(::lchown(QFile::encodeName(link).constData(), uidOf(linkOwner), uidOf(linkOwner)) == 0);

        SettingsFile ini(link);
        // Read under the same rule: a link that is not followed reads as the defaults, and says why.
        const SettingsFile::Contents read = ini.read();
        // 3 can only come from the target. A link that is not followed gives the default 12 even
        // though the target holds a 3.
        QCOMPARE(read.sliderPosition, followed && targetOwner != 0 ? 3 : 12);
        QCOMPARE(read.unreadReason, followed ? QString() : kForeignLink);
        QCOMPARE(raisedBy([&] {
                     ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"),
                                 QStringLiteral("14")}});
                 }),
                 followed ? QString() : refusedMessage(link, kForeignLink));
        // Holds for both outcomes: neither a followed nor a refused save may swap the link for a
        // file.
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(readAll(target), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
        } else {
            // A refused save leaves an existing target byte for byte as it was, and a missing one
            // missing.
            QCOMPARE(readAll(target), targetOwner != 0 ? before : QByteArray("<missing>"));
        }
        // Nothing is ever made beside the target but the file itself.
        QCOMPARE(entriesOf(elsewhere.path()),
                 targetOwner != 0 || followed ? QStringList{u"geheim.conf"_qs} : QStringList{});
        // Looks for temp files only, so a lock file beside the link does not fail the check.
        QVERIFY(!holdsATempFile(entriesOf(folder)));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileLinks)
#include "test_settings_file_links.moc"

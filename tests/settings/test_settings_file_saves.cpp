/*
 * Saves keys through SettingsFile into a Zieh.ini and then compares bytes, owner, mode and folder
 * listing with what the case expects. Cases that need no other user write in this process, to a
 * file in the fixture's folder m_dir. Cases about access rights build a program folder of their
 * own and start a writer process as nobody, because root passes permission checks; they are
 * skipped where asNobodyWhereRoot gives an empty list. Refusals are compared as whole messages,
 * taken from the writer's standard error or from raisedBy, and the file's content is checked along
 * with them.
 */
#include "SettingsFileFixture.h"

#include <QFileInfo>

// What a save keeps, what it refuses, and what never reaches the file.
class TestSettingsFileSaves : public SettingsFileFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a Zieh.ini
    // from the row before cannot change what the next one finds.
    void init() { emptyTheFolder(); }

    void aSaveLeavesTheOldFileWhole()
    {
        // The new content goes to a new file: whatever still has the old file
        // open (or a save cut short) sees the old content complete.
        const QByteArray before = "[Laufzeit]\nVoreinstellung=3\n" + QByteArray(100000, ';') + "\n";
        // Nothing is read through old until the save is done, so the later readAll has to fetch
        // these 100 KB from the file it opened and not from a buffer filled earlier.
        writeAll(path(QStringLiteral("Zieh.ini")), before);
        QFile old(path(QStringLiteral("Zieh.ini")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // While old stays open its inode cannot be given to another file, so a different number
        // under the same name afterwards proves that a new file took the name.
        const ino_t oldInode = statOf(old.fileName()).st_ino;
        SettingsFile ini(path(QStringLiteral("Zieh.ini")));
        ini.write({{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        QCOMPARE(old.readAll(), before);
        QVERIFY(statOf(old.fileName()).st_ino != oldInode);
        QCOMPARE(ini.load().readInteger(QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), 0), 14);
        // A temp file left under a visible name would show up here. Without QDir::Hidden the
        // listing passes over dot files, so the lock file .Zieh.ini.lock does not count.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zieh.ini")});
    }

    void refusedWhereNoNewFileCanBeMade_data()
    {
        QTest::addColumn<bool>("folderOwnedByUser");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("refusal"); // empty: written
        // The file belongs to nobody and 0644 lets its owner write, yet the save is refused: it
        // needs a new file in the folder, and the folder stays with root.
        QTest::newRow("folder refuses new files, file writable")
            << false << 0644 << u"Die Zugriffsrechte erlauben es nicht"_qs;
        // In a folder of its own, nobody could put a new file over a 0444 one, since replacing a
        // name needs rights on the folder only. This refusal therefore has to come from a look at
        // the file itself.
        QTest::newRow("write-protected file") << true << 0444 << u"Die Datei ist schreibgeschützt"_qs;
        QTest::newRow("both writable") << true << 0644 << QString();
    }

    void refusedWhereNoNewFileCanBeMade()
    {
        // As the unprivileged user nobody, for whom permissions count.
        QFETCH(bool, folderOwnedByUser);
        QFETCH(int, fileMode);
        QFETCH(QString, refusal);
        const QStringList asNobody = asNobodyWhereRoot();
        if (asNobody.isEmpty())
            QSKIP("needs root and setpriv to write as another user");
        QTemporaryDir top;
        const QString folder = programFolderIn(top);
        QVERIFY(!folder.isEmpty());
        if (folderOwnedByUser)
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        const QString file = folder + QStringLiteral("/Zieh.ini");
        const QByteArray before = "[Laufzeit]\r\nVoreinstellung=3\r\n";
        writeAll(file, before);
        // The file belongs to nobody in all rows, so the owner digit of fileMode is the one that
        // counts for the writer: 6 lets it write, 4 does not.
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(fileMode)) == 0);

        QProcess writer;
        startWriter(writer, asNobody,
                    {file, QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), u"1"_qs});
        // A writer stuck on a lock makes this false after 30 seconds, so the test fails instead of
        // hanging.
        QVERIFY(writer.waitForFinished(30000));
        const QString errors = QString::fromLocal8Bit(writer.readAllStandardError()).trimmed();
        if (!refusal.isEmpty()) {
            QCOMPARE(writer.exitCode(), 1);
            QCOMPARE(errors, refusedMessage(file, refusal));
            QCOMPARE(readAll(file), before);
        } else {
            QVERIFY2(writer.exitCode() == 0, qPrintable(errors));
            // The writer adds a number to the key it is given: Voreinstellung becomes the new key
            // Voreinstellung1, and the old value 3 stays. The added line ends in CR LF like the
            // lines before it.
            QCOMPARE(readAll(file), before + "Voreinstellung1=1\r\n");
        }
        // No temp file stays; the lock file where the folder let it be made.
        QStringList expected{QStringLiteral("Zieh.ini")};
        // The listing is sorted by name, which puts .Zieh.ini.lock before Zieh.ini. The lock file
        // is expected in the write-protected row too, although that save is refused.
        if (folderOwnedByUser)
            expected.prepend(QString::fromLatin1(DiskFile::lockFileName("Zieh.ini")));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected);
    }

    void anotherUsersUnreadableLockFileIsNamed()
    {
        // In a sticky folder that everyone may write in, another user's lock
        // file that the user nobody cannot open: not nobody's to remove, so the box names it.
        const QStringList asNobody = asNobodyWhereRoot();
        if (asNobody.isEmpty())
            QSKIP("needs root and setpriv to write as another user");
        QTemporaryDir top;
        const QString folder = programFolderIn(top);
        QVERIFY(!folder.isEmpty());
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const QString file = folder + QStringLiteral("/Zieh.ini");
        const QByteArray before = "[Laufzeit]\r\nVoreinstellung=3\r\n";
        writeAll(file, before);
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        const QString lock = folder + u'/' + QString::fromLatin1(DiskFile::lockFileName("Zieh.ini"));
        writeAll(lock, QByteArray());
        // No chown follows, so the lock file stays with root, and 0600 shuts nobody out of both
        // reading and writing it.
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0600) == 0);

        QProcess writer;
        startWriter(writer, asNobody,
                    {file, QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), u"1"_qs});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 1);
        // Zieh.ini itself belongs to nobody and could be replaced in this folder. The message
        // therefore names the settings file as the one not written and gives the lock file as the
        // reason.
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
        writeAll(file, filler);
        QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        // Write and search rights without read: nobody can open and create files here by name, but
        // a listing of the folder fails. A save that relied on finding Zieh.ini in a listing would
        // miss it.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0333) == 0);

        runTwoWritersAtOnce(file, 60, asNobody);
        // A failed check inside a helper returns from the helper only, so the failure has to be
        // asked for here, or the test would run on.
        if (QTest::currentTestFailed())
            return;
        // The new keys belong after the filler, so the filler must still stand byte for byte at
        // the start after both programs have replaced the file many times.
        QVERIFY(SettingsFile(file).load().bytes().startsWith(filler));
    }

    void aSaveKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<gid_t>("group");
        QTest::addColumn<int>("mode");
        // Under the common umask 022 a newly created file would get 0644. Neither 0640 nor 0664
        // matches that, so both rows fail if a save does not carry the old mode over to its new
        // file.
        QTest::newRow("another user's file") << kNobody << gid_t(kNobody) << 0640;
        QTest::newRow("own file, open to the group") << geteuid() << getegid() << 0664;
    }

    void aSaveKeepsOwnerGroupAndMode()
    {
        QFETCH(uid_t, owner);
        QFETCH(gid_t, group);
        QFETCH(int, mode);
        // Only the first row needs root. Giving a file to the owner and group it already has is
        // allowed to any user, so the second row runs everywhere.
        if (owner != geteuid() && geteuid() != 0)
            QSKIP("needs root to give a file to another user");
        const QString file = path(QStringLiteral("Zieh.ini"));
        writeAll(file, "[Laufzeit]\nVoreinstellung=3\n");
        QVERIFY(::chown(QFile::encodeName(file).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(mode)) == 0);
        SettingsFile(file).write(
            {{QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), QStringLiteral("14")}});
        const struct stat after = statOf(file);
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        // st_mode holds the file type as well, 0100640 for a regular file with mode 0640; the mask
        // leaves the permission, set-id and sticky bits.
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(readAll(file), QByteArray("[Laufzeit]\nVoreinstellung=14\n"));
    }
    void noLineBreakOrNulReachesTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written"); // what the write adds to the file
        // Each LF becomes one blank, so the text that looks like a section stays inside the value
        // of Titel. The ü is written as the single Windows-1252 byte FC.
        QTest::newRow("LF in a value")
            << u"Grundeinstellungen"_qs << u"Titel"_qs << u"Grün\n[Laufzeit]\nVoreinstellung=40\n[Klang]"_qs
            << QByteArray("[Grundeinstellungen]\nTitel=Gr\xFCn [Laufzeit] Voreinstellung=40 [Klang]\n");
        // CR LF counts as one break and gives one blank, as a lone CR or LF does. The two LF after
        // d are two breaks, hence two blanks before e.
        QTest::newRow("CR LF, CR and LF in a value")
            << u"Grundeinstellungen"_qs << u"Meldung"_qs << u"a\r\nb\rc\nd\n\ne"_qs
            << QByteArray("[Grundeinstellungen]\nMeldung=a b c d  e\n");
        // The _qs literal keeps its full length, so the NUL really is in the string passed. It is
        // dropped without a blank in its place.
        QTest::newRow("NUL in a value") << u"Klang"_qs << u"Klang"_qs << u"/tee/gong\0.wav"_qs
                                        << QByteArray("[Klang]\nKlang=/tee/gong.wav\n");
        QTest::newRow("line break in a key")
            << u"Klang"_qs << u"Klang\n[Laufzeit]\nVoreinstellung"_qs << u"1"_qs
            << QByteArray("[Klang]\nKlang [Laufzeit] Voreinstellung=1\n");
        // The write supplies the closing bracket. With the line break kept, the file would get the
        // lines "[Alarm" and "[Laufzeit]", and Voreinstellung=40 would count as a key of Laufzeit.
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
        SettingsFile ini(file);
        ini.write({{section, key, value}});
        QCOMPARE(readAll(file), before + written);
        // The default -1 tells a key that was not found from the 3 that must still be read.
        QCOMPARE(ini.load().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), 3);
        // Written again, the same key is found and replaced in its line.
        ini.write({{section, key, value}});
        // This holds only if the names are cleaned for the search just as for the writing. A
        // search for the raw key with its line break would match no line, and a second line would
        // be added.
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
        // The section is recognised behind the mark and the blanks and without regard to case.
        // Links goes to the end of that section, before [Laufzeit], and takes the LF of its
        // neighbours.
        QTest::newRow("mark, blanks, a section")
            << QByteArray("\xEF\xBB\xBF \t[grundeinstellungen]\nTitel=Gr\xFCn\n[Laufzeit]\n") << u"Grün"_qs
            << QByteArray("\xEF\xBB\xBF \t[grundeinstellungen]\nTitel=Gr\xFCn\nLinks=5\n[Laufzeit]\n");
        // There is no line end in the file to copy, so the new lines get CR LF, and the section
        // starts directly behind the mark.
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
        SettingsFile ini(file);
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
        // The last line is an open comment: the zero bytes that truncate adds belong to it and
        // give no further keys.
        const QByteArray head = "[Laufzeit]\nVoreinstellung=3\n;";
        writeAll(file, head);
        // Growing a file this way fills it with zero bytes up to the size asked for, here exactly
        // the largest that is still read.
        QVERIFY(::truncate(QFile::encodeName(file).constData(), DiskFile::kMaxSize) == 0);
        SettingsFile ini(file);
        SettingsFile::Contents read = ini.read();
        QCOMPARE(read.sliderPosition, 3);
        QVERIFY(!read.tooLarge);

        QVERIFY(::truncate(QFile::encodeName(file).constData(), DiskFile::kMaxSize + 1) == 0);
        read = ini.read();
        // 12 is the default position. The 3 near the start of the file must not be seen, so the
        // file is not read in part either.
        QCOMPARE(read.sliderPosition, 12);
        QVERIFY(read.tooLarge);
        QVERIFY(!DiskFile::read(file).bytes);
        QCOMPARE(raisedBy([&] {
                     ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("14")}});
                 }),
                 refusedMessage(file, u"Die Datei ist größer als 16 MB"_qs));
        // Size and first bytes are compared without loading more than 16 MB: a save would have
        // changed the 3 in the head or the length.
        QCOMPARE(QFileInfo(file).size(), DiskFile::kMaxSize + 1);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(head.size()), head);
    }
};

// Starts a QCoreApplication without a window system, so the tests run where there is no display.
QTEST_GUILESS_MAIN(TestSettingsFileSaves)
#include "test_settings_file_saves.moc"

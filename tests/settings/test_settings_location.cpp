/*
 * Checks which Zieh.ini is read and which is written: the one beside the program, or one in the
 * user's own folder with the program's file as a preset. Each case gets a program folder and the
 * path of a user folder under a common temporary root, asks a SettingsLocation for a file to read
 * or write, and looks at both places afterwards. The user folder is not made beforehand, which
 * lets the cases see whether choosing or reading created it. Per-user reading goes from the user's
 * file to the preset and then to the defaults, and the first per-user write starts from a copy of
 * the preset.
 */
#include "base/AppError.h"
#include "settings/DiskFile.h"
#include "settings/SettingsLocation.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Run by root and, through tests/support/as_nobody.sh, by the unprivileged
// user nobody: a read-only folder refuses new files only to the latter.

namespace {

using TestFiles::readAll;
using TestFiles::writeAll;

// The kernel judges file access by the effective user, and root may create files in a folder
// without write bits. The expected result of the read-only row depends on this.
bool runningAsRoot()
{
    return geteuid() == 0;
}

// The program that writes as another process, beside this test's program.
QString iniWriter()
{
    // INI_WRITER_NAME has to be defined by the build as a quoted string, since QStringLiteral
    // takes a literal only.
    return QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(INI_WRITER_NAME);
}

// A preset as an administrator writes it: comments, blank lines, a key the
// program does not know, Windows-1252 text and Windows line ends.
const QByteArray kPreset = "; Vorgabe f\xFCr alle Benutzer\r\n"
                           "[Grundeinstellungen]\r\n"
                           "Titel=Teek\xFC"
                           "che\r\n"
                           "Unbekannt=bleibt\r\n"
                           "\r\n"
                           "[Laufzeit]\r\n"
                           "Voreinstellung=8\r\n";

} // namespace

class TestSettingsLocation : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves the whole run and is removed with all cases in it when the test
    // object goes.
    QTemporaryDir m_root;
    QString m_programDir;
    QString m_userDir;

    QString presetPath() const { return SettingsFile::pathIn(m_programDir); }
    QString userFilePath() const { return SettingsFile::pathIn(m_userDir); }
    // Makes a new location on each call, as a new start of the program would, so nothing an
    // earlier call remembered can decide where the next one reads or writes.
    SettingsLocation perUser() const { return SettingsLocation::perUser(m_programDir, m_userDir); }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // Function name and row tag together give each case a folder of its own. For a function
        // without data rows the tag is null and adds nothing.
        const QString case_ =
            QString::fromLatin1(QTest::currentTestFunction()) + QString::fromLatin1(QTest::currentDataTag());
        m_programDir = m_root.filePath(case_ + u"/prog"_qs);
        // No level of this path exists yet, not even home, so a first write has to make the
        // folders on the way as well.
        m_userDir = m_root.filePath(case_ + u"/home/.config/Ziehwart"_qs);
        QVERIFY(QDir().mkpath(m_programDir));
    }

    // Runs after every function and row, failed ones included. Removing a folder's entries needs
    // write rights on that folder, which the read-only row takes away.
    void cleanup()
    {
        // Let the temporary folder go again after a test made it read-only.
        QFile::setPermissions(m_programDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void chooseGoesPerUserOnlyWhereNoFileMayBeCreated_data()
    {
        QTest::addColumn<QString>("folderKind");
        QTest::addColumn<bool>("perUser");
        QTest::newRow("writable folder: portable") << u"writable"_qs << false;
        // Root may create files in a read-only folder and keeps portable use.
        QTest::newRow("read-only folder") << u"read-only"_qs << !runningAsRoot();
        // No file can be made below a regular file or in a folder that does not exist, whoever
        // asks, so this row and the next expect per-user for root too.
        QTest::newRow("a file instead of a folder") << u"file"_qs << true;
        QTest::newRow("no folder") << u"missing"_qs << true;
    }

    void chooseGoesPerUserOnlyWhereNoFileMayBeCreated()
    {
        QFETCH(QString, folderKind);
        QFETCH(bool, perUser);
        QString programDir = m_programDir;
        if (folderKind == u"read-only"_qs) {
            // Reading and entering the folder still work; only the write bits are gone, so
            // creating a file is the step that fails.
            QVERIFY(QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
        } else if (folderKind == u"file"_qs) {
            programDir += u"/Zieh"_qs;
            writeAll(programDir, "ELF");
        } else if (folderKind == u"missing"_qs) {
            programDir += u"/gibtsnicht"_qs;
        }
        const SettingsLocation location = SettingsLocation::choose(programDir, m_userDir);
        // Trying leaves nothing behind.
        QCOMPARE(QDir(m_programDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 folderKind == u"file"_qs ? QStringList{u"Zieh"_qs} : QStringList{});
        // Choosing the per-user place must not make its folder yet; that is left to the first
        // write.
        QVERIFY(!QFile::exists(m_userDir));
        QCOMPARE(location.forWriting()->fileName(), SettingsFile::pathIn(perUser ? m_userDir : programDir));
    }

    void theUsersFolderFollowsXdgConfigHome()
    {
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", "/home/anna");
        qputenv("XDG_CONFIG_HOME", "/srv/konfig");
        const QString fromXdg = SettingsLocation::userDirOfThisUser();
        qunsetenv("XDG_CONFIG_HOME");
        const QString fromHome = SettingsLocation::userDirOfThisUser();
        // The environment is put back before the comparisons, because a failed QCOMPARE returns at
        // once and the later tests would run with /home/anna as their home.
        qputenv("HOME", savedHome);
        // qgetenv gives a null array for a variable that was not set, in which case it is already
        // unset again. One that was set but empty is put back as empty.
        if (!savedConfig.isNull())
            qputenv("XDG_CONFIG_HOME", savedConfig);
        QCOMPARE(fromXdg, u"/srv/konfig/Ziehwart"_qs);
        QCOMPARE(fromHome, u"/home/anna/.config/Ziehwart"_qs);
    }

    void portableUseReadsAndWritesBesideTheProgramInAnyCase()
    {
        writeAll(m_programDir + u"/ZIEH.INI"_qs, kPreset);
        const SettingsLocation location = SettingsLocation::besideProgram(m_programDir);
        QCOMPARE(location.forReading().read().settings.headingText, u"Teeküche"_qs);
        location.forWriting()->writeSliderPosition(3);
        // A save that went by the spelling Zieh.ini would leave a second file beside ZIEH.INI.
        QCOMPARE(QDir(m_programDir).entryList(QDir::Files), QStringList{u"ZIEH.INI"_qs});
        // Laufzeit is the preset's last section, so its 8 turned into 3 is the end of the file,
        // with CR LF kept.
        QVERIFY(readAll(m_programDir + u"/ZIEH.INI"_qs).endsWith("Voreinstellung=3\r\n"));
        QVERIFY(!QFile::exists(m_userDir));
    }

    void theFirstPerUserWriteDecidesUnderTheLock()
    {
        // Another program holds the lock and makes the user's file meanwhile:
        // the first write, waiting for the lock, then finds that file and
        // keeps its keys instead of starting again from the preset.
        writeAll(presetPath(), kPreset);
        QVERIFY(QDir().mkpath(m_userDir));
        const QByteArray lockPath = QFile::encodeName(m_userDir) + '/' + DiskFile::lockFileName("Zieh.ini");
        // A flock lock belongs to the open file, which a child process shares if it inherits the
        // descriptor. Without O_CLOEXEC the writer would keep the lock held after the close below
        // and wait for itself.
        const int lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX), 0);
        QProcess writer;
        writer.start(iniWriter(), {u"--per-user"_qs, m_programDir, m_userDir, u"5"_qs});
        QVERIFY(writer.waitForStarted(30000));
        QVERIFY(!writer.waitForFinished(1500)); // waits for the lock
        // Still no file while the lock is held: the writer must not copy the preset before its
        // turn.
        QVERIFY(!QFile::exists(userFilePath()));
        writeAll(userFilePath(), "[Grundeinstellungen]\nLinks=1\n");
        ::close(lockFd);
        QVERIFY(writer.waitForFinished(60000));
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        // Links=1 and the LF line ends come from the file made meanwhile. A copy of the preset
        // would have brought its Titel and CR LF instead.
        QCOMPARE(readAll(userFilePath()),
                 QByteArray("[Grundeinstellungen]\nLinks=1\n[Laufzeit]\nVoreinstellung=5\n"));
    }

    void perUserReadsThePresetUntilTheUserHasAFile()
    {
        writeAll(presetPath(), kPreset);
        // The 8 can come only from the preset: the default is 12.
        QCOMPARE(perUser().forReading().read().sliderPosition, 8);
        QVERIFY(!QFile::exists(m_userDir)); // reading makes nothing
        QVERIFY(QDir().mkpath(m_userDir));
        writeAll(userFilePath(), "[Laufzeit]\nVoreinstellung=20\n");
        QCOMPARE(perUser().forReading().read().sliderPosition, 20);
    }

    void perUserWithoutAnyFileReadsTheDefaults()
    {
        const SettingsFile::Contents c = perUser().forReading().read();
        QCOMPARE(c.sliderPosition, 12);
        QCOMPARE(c.settings.headingText, u"Zieh-Wart"_qs);
    }

    void theFirstWriteCopiesEveryLineOfThePreset()
    {
        writeAll(presetPath(), kPreset);
        perUser().forWriting()->writeWindowPosition(5, 6);
        // Links and Oben go to the end of their section but before the blank line that parts it
        // from [Laufzeit]. The literal is broken after \xFC because the c of "che" is a hex digit
        // and would be taken into the escape.
        QCOMPARE(readAll(userFilePath()), QByteArray("; Vorgabe f\xFCr alle Benutzer\r\n"
                                                     "[Grundeinstellungen]\r\n"
                                                     "Titel=Teek\xFC"
                                                     "che\r\n"
                                                     "Unbekannt=bleibt\r\n"
                                                     "Links=5\r\n"
                                                     "Oben=6\r\n"
                                                     "\r\n"
                                                     "[Laufzeit]\r\n"
                                                     "Voreinstellung=8\r\n"));
        QCOMPARE(readAll(presetPath()), kPreset);

        // Later writes change the user's file only; the preset is not copied again.
        writeAll(presetPath(), "[Grundeinstellungen]\r\nTitel=Neu\r\n");
        // The preset now has another title and no position. Reading Teeküche and 5 below therefore
        // shows that the title came from the first copy and that this write kept the window
        // position.
        perUser().forWriting()->writeSliderPosition(2);
        const SettingsFile::Contents c = perUser().forReading().read();
        QCOMPARE(c.settings.headingText, u"Teeküche"_qs);
        QCOMPARE(c.sliderPosition, 2);
        QCOMPARE(c.left, 5);
    }

    void theFirstWriteWithoutAPresetMakesTheFolderAndTheFile()
    {
        perUser().forWriting()->writeSliderPosition(7);
        // With no preset to copy, the file holds just the section and key written, with CR LF as
        // the line end of a new file.
        QCOMPARE(readAll(userFilePath()), QByteArray("[Laufzeit]\r\nVoreinstellung=7\r\n"));
        QVERIFY(!QFile::exists(presetPath()));
    }

    void theUsersFileIsFoundWithoutRegardToCase()
    {
        writeAll(presetPath(), kPreset);
        QVERIFY(QDir().mkpath(m_userDir));
        writeAll(m_userDir + u"/zieh.INI"_qs, "[Laufzeit]\nVoreinstellung=30\n");
        // 30 and not the preset's 8: a user's file in another spelling still comes before the
        // preset.
        QCOMPARE(perUser().forReading().read().sliderPosition, 30);
        perUser().forWriting()->writeSliderPosition(31);
        QCOMPARE(QDir(m_userDir).entryList(QDir::Files), QStringList{u"zieh.INI"_qs});
        QCOMPARE(readAll(m_userDir + u"/zieh.INI"_qs), QByteArray("[Laufzeit]\nVoreinstellung=31\n"));
    }

    void aRefusedPerUserFolderNamesThePerUserFile_data()
    {
        QTest::addColumn<bool>("withPreset");
        QTest::newRow("with preset") << true;
        QTest::newRow("without preset") << false;
    }

    void aRefusedPerUserFolderNamesThePerUserFile()
    {
        QFETCH(bool, withPreset);
        if (withPreset)
            writeAll(presetPath(), kPreset);
        // A regular file where a folder on the way should be: refused for root too.
        const QString config = QFileInfo(m_userDir).absolutePath();
        // Makes the levels above .config only. The name .config is then taken by a regular file,
        // so the user's folder cannot be made below it.
        QVERIFY(QDir().mkpath(QFileInfo(config).absolutePath()));
        writeAll(config, "keine Ordner hier");
        try {
            // With a preset the write would first have to copy it, without one it would start a
            // new file. Both ways must end in the same message.
            perUser().forWriting()->writeSliderPosition(1);
            QFAIL("no error raised");
        } catch (const AppError &e) {
            // The message names the user's file, though it does not exist yet, and not the preset
            // that the settings were read from.
            QCOMPARE(e.message(),
                     u"In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner"_qs.arg(
                         QDir::toNativeSeparators(userFilePath())));
        }
        // readAll gives "<missing>" where there is no file, so the row without a preset also
        // checks that the refused write did not turn to the program's folder instead.
        QCOMPARE(readAll(presetPath()), withPreset ? kPreset : QByteArray("<missing>"));
    }

    void aFileTooLargeToReadEndsTheRunsSaves()
    {
        // Start-up reads the defaults and says so; no save of the run then
        // writes over the file, which stays as it is. A new location, as the
        // next run makes, may write again.
        SettingsLocation location = SettingsLocation::besideProgram(m_programDir);
        writeAll(presetPath(), kPreset);
        // Before the start-up read this location still gives a file to write, so the refusal
        // further down is due to what readAtStartUp found.
        QVERIFY(location.forWriting().has_value());
        // Growing the preset with zero bytes puts it one byte over the limit; its position 8 is
        // then not read, and the default 12 stands.
        QVERIFY(::truncate(QFile::encodeName(presetPath()).constData(), DiskFile::kMaxSize + 1) == 0);
        const SettingsFile::Contents c = location.readAtStartUp();
        QVERIFY(c.tooLarge);
        QCOMPARE(c.sliderPosition, 12);
        QCOMPARE(
            location.tooLargeMessage(),
            u"Die Einstellungsdatei %1 ist größer als 16 MB und bleibt ungelesen. Ziehwart läuft mit den "
            u"Standardeinstellungen und speichert in dieser Sitzung nichts"_qs.arg(presetPath()));
        // An empty result tells the caller that there is nothing to save to, without an error
        // being raised for each save.
        QVERIFY(!location.forWriting().has_value());
        // The file is still too large here. That a new location gives a file again shows that the
        // ban is kept in the location that did the start-up read, not looked up on disk.
        QVERIFY(SettingsLocation::besideProgram(m_programDir).forWriting().has_value());
    }
};

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "test_settings_location.moc"

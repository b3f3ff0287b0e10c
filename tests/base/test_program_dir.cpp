/*
 * Checks which folder programDirOf derives from a program path given as bytes, and that programDir
 * agrees with Qt for the running test. The tests that need a program build one with programIn
 * below a single temporary directory. That directory lives as long as the test object, so what one
 * test creates is still there for the next, and each test uses a folder name of its own.
 */
#include "base/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestProgramDir : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A program file in a new folder whose name is given as bytes.
    QByteArray programIn(const QByteArray &folderName)
    {
        // Joined as bytes, so a name that no QString can hold reaches the file system unchanged.
        const QByteArray folder = QFile::encodeName(m_dir.path()) + '/' + folderName;
        if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
            qFatal("mkdir failed");
        const QByteArray program = folder + "/Zieh";
        if (::access(program.constData(), F_OK) != 0) {
            const int fd = ::open(program.constData(), O_CREAT | O_WRONLY, 0755);
            ::close(fd);
        }
        return program;
    }

private slots:
    void aFolderNamedInText()
    {
        const QByteArray program = programIn("Tee");
        QCOMPARE(programDirOf(program), m_dir.path() + u"/Tee"_qs);
    }

    void linksAreResolved()
    {
        const QByteArray program = programIn("echt");
        // The link lies one level above its target: without resolving it, the answer would be the
        // temporary directory itself instead of "echt" below it.
        const QByteArray link = QFile::encodeName(m_dir.path()) + "/Verweis";
        QCOMPARE(::symlink(program.constData(), link.constData()), 0);
        QCOMPARE(programDirOf(link), m_dir.path() + u"/echt"_qs);
    }

    void nothingForAPathThatIsNotAbsoluteOrDoesNotResolve_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("relative") << QByteArray("Zieh");
        QTest::newRow("dot-relative") << QByteArray("./Zieh");
        QTest::newRow("empty") << QByteArray();
        // Absolute, unlike the rows above, so this one depends on the path failing to resolve.
        QTest::newRow("missing") << QByteArray("/gibt/es/nicht/Zieh");
    }

    void nothingForAPathThatIsNotAbsoluteOrDoesNotResolve()
    {
        QFETCH(QByteArray, path);
        QCOMPARE(programDirOf(path), QString());
    }

    void aFolderWhoseNameIsNotTextIsStillReached()
    {
        // "café" in Latin-1: no QString spells it under a UTF-8 locale.
        const QByteArray program = programIn("caf\xE9");
        const QString folder = programDirOf(program);
        QVERIFY(QDir::isAbsolutePath(folder));
        // A path through an open descriptor is plain ASCII, whatever the folder's name. It holds
        // as long as that descriptor stays open.
        QVERIFY2(folder.startsWith(u"/proc/self/fd/"_qs), qPrintable(folder));
        // What is written through it lands in that very folder.
        {
            QFile f(folder + u"/Zieh.ini"_qs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Laufzeit]\n");
        }
        // Looked up by its raw bytes, past Qt's file names, to prove that the real folder was
        // reached.
        const QByteArray written = QFile::encodeName(m_dir.path()) + "/caf\xE9/Zieh.ini";
        QCOMPARE(::access(written.constData(), F_OK), 0);
        QVERIFY(QFile::exists(folder + u"/Zieh"_qs));
    }

    void theRunningProgramsFolder() { QCOMPARE(programDir(), QCoreApplication::applicationDirPath()); }
};

QTEST_GUILESS_MAIN(TestProgramDir)
#include "test_program_dir.moc"

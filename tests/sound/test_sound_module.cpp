/*
 * Checks where SoundModule looks for the sound library and what it says when it cannot use one.
 * locationsIn turns the program's folder into candidate paths, and a SoundModule is built from
 * such paths. A failure shows when backend is called: it returns null and writes one line with the
 * reason to stderr.
 */
#include "sound/SoundModule.h"
#include "SoundFakes.h"
#include "StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSoundModule : public QObject {
    Q_OBJECT

private slots:
    void neverLookedForOutsideAnAbsoluteFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("unknown folder") << QString();
        QTest::newRow("relative") << u"bin"_qs;
        QTest::newRow("current folder") << u"."_qs;
    }

    void neverLookedForOutsideAnAbsoluteFolder()
    {
        QFETCH(QString, folder);
        // A relative path would be resolved against whatever folder is current, so a folder that
        // is empty or not absolute yields no candidates.
        QVERIFY(SoundModule::locationsIn(folder).isEmpty());
        // Nothing to load: no sound, and a reason.
        SoundModule module(SoundModule::locationsIn(folder));
        StderrCapture stderrCapture;
        QVERIFY(module.backend() == nullptr);
        // With no candidates tried, the list of places after the colon is empty.
        QCOMPARE(stderrCapture.text(),
                 u"Zieh: Das Tonmodul ist nicht verfügbar (nicht gefunden: ); der Alarm bleibt stumm.\n"_qs);
    }

    void besideTheProgramThenInTheLibraryFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("libraryFolder"); // where the second place lies
        QTest::newRow("a folder") << u"/opt/zieh/bin"_qs << u"/opt/zieh/lib"_qs;
        // A folder reached through its descriptor keeps the "..", which the
        // system resolves from the real folder.
        QTest::newRow("through a descriptor") << u"/proc/self/fd/7"_qs << u"/proc/self/fd/7/../lib"_qs;
    }

    void besideTheProgramThenInTheLibraryFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, libraryFolder);
        const QStringList locations = SoundModule::locationsIn(folder);
        QCOMPARE(locations.size(), 2);
        QCOMPARE(locations[0], folder + u"/zieh-sound-sdl.so"_qs);
        // Only the start and the end of the second path are fixed; what lies between them is left
        // open.
        QVERIFY2(locations[1].startsWith(libraryFolder + u'/'), qPrintable(locations[1]));
        QVERIFY(locations[1].endsWith(u"/zieh-sound-sdl.so"_qs));
    }

    void aModuleWithoutItsEntryPointIsNamedSo()
    {
        QTemporaryDir dir;
        const QString module = dir.filePath(u"zieh-sound-sdl.so"_qs);
        // A library that lacks the expected function is copied to the module's usual file name, so
        // it is found but cannot be used.
        QVERIFY(QFile::copy(QStringLiteral(MODULE_WITHOUT_ENTRY), module));
        SoundModule sound({module});
        // The capture begins after the object is built, so the message it must hold can only come
        // from the call to backend.
        StderrCapture stderrCapture;
        QVERIFY(sound.backend() == nullptr);
        QCOMPARE(stderrCapture.text(),
                 u"Zieh: Das Tonmodul ist nicht verfügbar (%1 hat keinen Einstiegspunkt "
                 u"ziehwart_create_sound_backend); der Alarm bleibt stumm.\n"_qs.arg(module));
    }
};

QTEST_GUILESS_MAIN(TestSoundModule)
#include "test_sound_module.moc"

/*
 * Checks the decisions WindowSystem makes about the display, as tables of cases. Each _data
 * function fills the rows for the test of the same name, which fetches the columns by name and
 * makes one call per row. Whether X11 or Wayland is there is passed in as a flag, so the results
 * do not depend on the machine and the tests need no display.
 */
#include "desktop/WindowSystem.h"

#include <QTest>

class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    // In GNOME's Wayland session, with XWayland there and no platform asked
    // for, the program runs through XWayland; everywhere else Qt chooses.
    void prefersX11_data()
    {
        QTest::addColumn<QString>("currentDesktop");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("platformAsked");
        QTest::addColumn<bool>("prefersX11");
        QTest::newRow("GNOME, Wayland and XWayland") << u"GNOME"_qs << true << true << false << true;
        // The desktop is a list separated by colons, and one entry that is GNOME is enough: here
        // the second of "ubuntu" and "GNOME".
        QTest::newRow("Ubuntu's GNOME") << u"ubuntu:GNOME"_qs << true << true << false << true;
        QTest::newRow("GNOME Classic") << u"GNOME-Classic:GNOME"_qs << true << true << false << true;
        QTest::newRow("in lower case") << u"gnome"_qs << true << true << false << true;
        QTest::newRow("GNOME without XWayland") << u"GNOME"_qs << true << false << false << false;
        QTest::newRow("GNOME on X11") << u"GNOME"_qs << false << true << false << false;
        QTest::newRow("GNOME, a platform asked for") << u"GNOME"_qs << true << true << true << false;
        QTest::newRow("Plasma, Wayland and XWayland") << u"KDE"_qs << true << true << false << false;
        // Entries are compared whole, not by how they start. "GNOME-Classic:GNOME" above passes
        // through its second entry; this one has no such entry.
        QTest::newRow("a desktop named like GNOME")
            << u"GNOME-Flashback"_qs << true << true << false << false;
        QTest::newRow("no desktop named") << QString() << true << true << false << false;
    }

    void prefersX11()
    {
        QFETCH(QString, currentDesktop);
        QFETCH(bool, wayland);
        QFETCH(bool, x11);
        QFETCH(bool, platformAsked);
        QFETCH(bool, prefersX11);
        QCOMPARE(WindowSystem::prefersX11(currentDesktop, wayland, x11, platformAsked), prefersX11);
    }

    void reachable_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("qpaPlatform");
        // Here x11 stands before wayland, the other way round from prefersX11_data(). Both are
        // bool, so values in the wrong order would still compile.
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("reachable");
        // The lists begin with the program's name, as a command line does.
        const QStringList plain{u"Zieh"_qs};
        const QStringList oneClick{u"Zieh"_qs, u"210"_qs};

        QTest::newRow("nothing at all") << plain << QString() << false << false << false;
        QTest::newRow("one-click start, nothing at all") << oneClick << QString() << false << false << false;
        QTest::newRow("X11") << plain << QString() << true << false << true;
        QTest::newRow("Wayland") << plain << QString() << false << true << true;
        // A platform asked for is not replaced by another: Wayland is there, but xcb needs X11.
        QTest::newRow("xcb asked for, no X11") << plain << u"xcb"_qs << false << true << false;
        QTest::newRow("wayland asked for, no Wayland") << plain << u"wayland"_qs << true << false << false;
        QTest::newRow("wayland-egl asked for") << plain << u"wayland-egl"_qs << false << true << true;
        // What follows the colon is options; only "xcb" decides what has to be there.
        QTest::newRow("xcb with options") << plain << u"xcb:nomitshm"_qs << true << false << true;
        // Platforms in a list are separated by semicolons, and one that can be reached is enough:
        // wayland is missing, xcb has its X11.
        QTest::newRow("a list, the second there") << plain << u"wayland;xcb"_qs << true << false << true;
        QTest::newRow("a list, neither there") << plain << u"wayland;xcb"_qs << false << false << false;
        QTest::newRow("offscreen") << plain << u"offscreen"_qs << false << false << true;
        // A platform that needs neither X11 nor Wayland counts as reachable even with both flags
        // false.
        QTest::newRow("another platform of Qt's")
            << plain << u"vnc:size=800x600"_qs << false << false << true;
        QTest::newRow("-platform offscreen")
            << QStringList{u"Zieh"_qs, u"-platform"_qs, u"offscreen"_qs, u"210"_qs} << QString() << false
            << false << true;
        // The variable alone would give false, as xcb has no X11 here, so true can only come from
        // the argument. The next row is the reverse: the argument's xcb fails although the
        // variable's offscreen would do.
        QTest::newRow("--platform beats the variable")
            << QStringList{u"Zieh"_qs, u"--platform"_qs, u"offscreen"_qs} << u"xcb"_qs << false << false
            << true;
        QTest::newRow("-platform xcb, no X11") << QStringList{u"Zieh"_qs, u"-platform"_qs, u"xcb"_qs}
                                               << u"offscreen"_qs << false << false << false;
        // A display named on the command line counts as reachable although the x11 flag is false.
        QTest::newRow("-display names one")
            << QStringList{u"Zieh"_qs, u"-display"_qs, u":3"_qs} << QString() << false << false << true;
        // The option is the last argument, so there is no value to read after it, and the result
        // is that of no platform asked for.
        QTest::newRow("-platform without its value")
            << QStringList{u"Zieh"_qs, u"-platform"_qs} << QString() << false << false << false;
        // Without -platform before it, "offscreen" is an ordinary argument and chooses nothing.
        QTest::newRow("a run time that looks like nothing special")
            << QStringList{u"Zieh"_qs, u"offscreen"_qs} << QString() << false << false << false;
    }

    void reachable()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, qpaPlatform);
        QFETCH(bool, x11);
        QFETCH(bool, wayland);
        QFETCH(bool, reachable);
        QCOMPARE(WindowSystem::reachable(arguments, qpaPlatform, x11, wayland), reachable);
    }

    void theMessageIsGerman()
    {
        // Only the opening sentence is fixed; the text after it can change without touching this
        // test.
        QVERIFY(
            WindowSystem::unreachableMessage().startsWith(u"Zieh: Keine grafische Oberfläche gefunden."_qs));
    }
};

QTEST_GUILESS_MAIN(TestWindowSystem)
#include "test_window_system.moc"

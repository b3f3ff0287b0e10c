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
        QTest::newRow("Ubuntu's GNOME") << u"ubuntu:GNOME"_qs << true << true << false << true;
        QTest::newRow("GNOME Classic") << u"GNOME-Classic:GNOME"_qs << true << true << false << true;
        QTest::newRow("in lower case") << u"gnome"_qs << true << true << false << true;
        QTest::newRow("GNOME without XWayland") << u"GNOME"_qs << true << false << false << false;
        QTest::newRow("GNOME on X11") << u"GNOME"_qs << false << true << false << false;
        QTest::newRow("GNOME, a platform asked for") << u"GNOME"_qs << true << true << true << false;
        QTest::newRow("Plasma, Wayland and XWayland") << u"KDE"_qs << true << true << false << false;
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
};

QTEST_GUILESS_MAIN(TestWindowSystem)
#include "test_window_system.moc"

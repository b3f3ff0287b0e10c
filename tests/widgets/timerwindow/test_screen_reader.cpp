#include "GuiTestMain.h"
#include "ShowCounter.h"
#include "TimerWindowHarness.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QMenuBar>

namespace {

// The window's notifications that show now, by their names.
QStringList notificationsShowing(const QWidget &window)
{
    QStringList names;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->role() == QAccessible::Notification && w->isVisible())
            names << iface->text(QAccessible::Name);
    }
    return names;
}

void tickToTheAlarm(TimerWindowHarness &h)
{
    for (int ticks = 0; ticks <= 600 && h.title() != u"Zieh  (0:00)"_qs; ++ticks)
        h.tick();
}

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    // The slider is named by its purpose and read as the run time the window
    // shows, at once and after each step.
    void theSliderReadsAsTheRunTime()
    {
        TimerWindowHarness h;
        h.writeIni("[Laufzeit]\r\nVoreinstellung=12\r\n");
        h.start();
        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(h.slider());
        QVERIFY(slider);
        QCOMPARE(slider->text(QAccessible::Name), u"Laufzeit"_qs);
        QAccessibleTextInterface *text = slider->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), u"3:00"_qs);
        QCOMPARE(slider->text(QAccessible::Value), u"3:00"_qs);

        const struct {
            Qt::Key key;
            QString time;
        } steps[] = {{Qt::Key_Right, u"3:15"_qs},
                     {Qt::Key_Right, u"3:30"_qs},
                     {Qt::Key_Left, u"3:15"_qs},
                     {Qt::Key_PageDown, u"2:45"_qs},
                     {Qt::Key_End, u"10:00"_qs}};
        h.slider()->setFocus();
        for (const auto &step : steps) {
            QTest::keyClick(h.slider(), step.key);
            QCOMPARE(text->text(0, text->characterCount()), step.time);
        }
        // Tools that set the value set the position.
        QAccessibleValueInterface *value = slider->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->maximumValue().toInt(), 40);
        value->setCurrentValue(4);
        QCOMPARE(h.slider()->value(), 4);
        QCOMPARE(text->text(0, text->characterCount()), u"1:00"_qs);
    }

    // At each alarm the message shows once as a notification, which screen
    // readers speak; a new countdown takes it back.
    void theAlarmIsAnnouncedOncePerAlarm()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\r\nBeenden=0\r\nMinimieren=0\r\nMeldung=Tee!\r\n"
                   "[Voreinstellungen]\r\nTaste1Zeit=3\r\n");
        h.start();
        QVERIFY(notificationsShowing(*h.window).isEmpty()); // nothing at the start
        QList<QWidget *> notifications;
        for (QWidget *w : h.window->findChildren<QWidget *>())
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w))
                if (iface->role() == QAccessible::Notification)
                    notifications << w;
        QCOMPARE(notifications.size(), 1);
        ShowCounter showings(notifications.first());

        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        tickToTheAlarm(h);
        QTRY_COMPARE(notificationsShowing(*h.window), QStringList{u"Tee!"_qs});
        QCOMPARE(showings.shown, 1);
        QVERIFY(!h.timer()->isActive()); // the alarm is over, and with it the announcement
        QCoreApplication::processEvents();
        QCOMPARE(showings.shown, 1);

        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        QVERIFY(notificationsShowing(*h.window).isEmpty());
        tickToTheAlarm(h);
        QTRY_COMPARE(notificationsShowing(*h.window), QStringList{u"Tee!"_qs});
        QCOMPARE(showings.shown, 2);
        // A new heading from the settings takes the message back as well.
        h.openSettings([&h] { QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton); });
        QVERIFY(notificationsShowing(*h.window).isEmpty());
    }

    // "&?" is read by what it opens, not as "?".
    void theAboutItemIsNamedByWhatItOpens()
    {
        TimerWindowHarness h;
        h.start();
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(h.window->menuBar());
        QVERIFY(bar);
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface *item = bar->child(i);
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QCOMPARE(item->parent()->object(), h.window->menuBar());
            QCOMPARE(bar->indexOfChild(item), i);
            names << item->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{u"Einstellungen"_qs, u"Über Ziehwart"_qs}));
        // Pressed by assistive technology, it opens what the menu opens.
        QAccessibleInterface *about = bar->child(1);
        QVERIFY(about->actionInterface());
        about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(h.boxes.shown.size(), 1);
    }
};

ZIEH_GUI_TEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"

/*
 * Checks that a bar built with 168 shows two labels, the first ending left of x = 168 and the
 * second starting there.
 */
#include "GuiTestMain.h"
#include "widgets/timerwindow/StatusBar.h"

#include <QLabel>

class TestStatusBar : public QObject {
    Q_OBJECT

private slots:
    void statusBarPanels()
    {
        StatusBar bar(168);
        bar.resize(514, 19);
        bar.show();
        bar.setPanelText(0, u" Startwert: 3:00"_qs);
        bar.setPanelText(1, u" Restzeit: 2:59"_qs);
        const auto panels = bar.findChildren<QLabel *>();
        QCOMPARE(panels.size(), 2);
        QCOMPARE(panels[0]->objectName(), u"panel0"_qs);
        QCOMPARE(panels[0]->text(), u" Startwert: 3:00"_qs);
        QCOMPARE(panels[1]->text(), u" Restzeit: 2:59"_qs);
        QVERIFY(panels[0]->geometry().right() < 168);
        QCOMPARE(panels[1]->geometry().left(), 168);
        // QRect::right() is left + width - 1, so in a bar 514 px wide the last column is 513.
        QCOMPARE(panels[1]->geometry().right(), 513); // the last panel reaches the edge
    }
};

ZIEH_GUI_TEST_MAIN(TestStatusBar)
#include "test_status_bar.moc"

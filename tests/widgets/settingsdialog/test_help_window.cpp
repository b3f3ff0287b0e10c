#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QCheckBox>
#include <QWindow>

namespace {

// A click that goes the way of the window system's clicks, so that a window
// blocked by a modal dialog does not get it.
void clickThroughTheWindowSystem(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

QList<HelpWindow *> helpWindows()
{
    QList<HelpWindow *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *help = qobject_cast<HelpWindow *>(w))
            found << help;
    }
    return found;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void itsTextAndLook()
    {
        HelpWindow help;
        QCOMPARE(help.windowTitle(), u"Anleitung für die One-Click-Ziehwart-Funktion"_qs);
        QCOMPARE(help.minimumSize(), help.maximumSize());
        QVERIFY(!help.isVisible());
        auto *close = help.findChild<QPushButton *>(u"closeButton"_qs);
        QCOMPARE(close->text(), u"Schließen"_qs);
        QVERIFY(help.rect().contains(close->geometry()));
        QVERIFY(close->fontMetrics().horizontalAdvance(close->text()) + 8 <= close->width());
        // The paragraphs in reading order, evenly spaced above the button,
        // as wide as the window allows, with every line whole.
        QList<QLabel *> labels;
        QString all;
        const QStringList beginnings = {u"Der Sofortstart "_qs, u"Öffnen Sie "_qs, u"Unter „Symbol“ "_qs,
                                        u"Den Namen "_qs};
        for (int n = 1; n <= 4; ++n) {
            auto *label = help.findChild<QLabel *>(u"paragraph%1"_qs.arg(n));
            QVERIFY2(label->text().startsWith(beginnings[n - 1]), qPrintable(label->text()));
            all += label->text();
            QCOMPARE(label->x(), 8);
            QCOMPARE(label->width(), help.width() - 16);
            QVERIFY2(label->y() >= 0, qPrintable(label->objectName()));
            // Each line fits as written, and all of them into the label.
            for (const QString &line : label->text().split(u'\n'))
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(), qPrintable(line));
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName()));
            labels << label;
        }
        QVERIFY(labels.last()->geometry().bottom() < close->y());
        const int gap = labels[1]->y() - labels[0]->geometry().bottom();
        QVERIFY2(gap > 0, qPrintable(QString::number(gap)));
        for (qsizetype i = 1; i < labels.size(); ++i) {
            QVERIFY2(labels[i]->y() - labels[i - 1]->geometry().bottom() == gap,
                     qPrintable(u"%1: %2, not %3"_qs.arg(labels[i]->objectName())
                                    .arg(labels[i]->y() - labels[i - 1]->geometry().bottom())
                                    .arg(gap)));
        }
        // The gaps read as the blank line inside the first paragraph.
        QVERIFY2(gap >= help.fontMetrics().lineSpacing() / 2, qPrintable(QString::number(gap)));
        for (const QString &needed :
             {u"Sie "_qs, u"Zieh 210"_qs, u"3-Minuten-Tee"_qs, u"Uhr"_qs, u".desktop"_qs})
            QVERIFY2(all.contains(needed), qPrintable(needed));
    }

    void oneWindowShownAndHidden()
    {
        TimerWindowHarness h;
        h.start();
        QVERIFY(helpWindows().isEmpty()); // none until first asked for
        h.openSettings([&] {
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            QCOMPARE(helpWindows().size(), 1);
            HelpWindow &help = *helpWindows().first();
            QVERIFY(help.isVisible());
            QVERIFY(!help.isModal());
            QCOMPARE(help.pos(), HelpWindow::kFirstPlace);
            help.move(400, 50);
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton); // again: the same window
            QCOMPARE(helpWindows().size(), 1);
            QVERIFY(help.isVisible());
            QTest::mouseClick(help.findChild<QPushButton *>(u"closeButton"_qs), Qt::LeftButton);
            QVERIFY(!help.isVisible());
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            QCOMPARE(help.pos(), QPoint(400, 50)); // at its last place
            QVERIFY(help.close());                 // the title bar's close button only hides it
            QVERIFY(!help.isVisible());
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            QTest::keyClick(&help, Qt::Key_Escape); // and so does Escape
            QVERIFY(!help.isVisible());
            QVERIFY(h.settingsDialog.isVisible());
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        QCOMPARE(helpWindows().size(), 1);
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void usableBesideTheModalDialog()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        h.openSettings([&] {
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            HelpWindow &help = *h.helpWindow();
            auto *closeHelp = help.findChild<QPushButton *>(u"closeButton"_qs);
            // The timer window is blocked, the dialog and the help window are not.
            clickThroughTheWindowSystem(h.startButton());
            QVERIFY(!h.timer()->isActive());
            auto *quitBox = h.dialogChild<QCheckBox>(u"quitBox"_qs);
            clickThroughTheWindowSystem(quitBox);
            QVERIFY(!quitBox->isChecked());
            clickThroughTheWindowSystem(closeHelp);
            QVERIFY(!help.isVisible());
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        clickThroughTheWindowSystem(h.startButton());
        QVERIFY(h.timer()->isActive());
    }

    void leftOpenItIsBlockedWhileTheDialogIsShownAgain()
    {
        TimerWindowHarness h;
        h.start();
        QPushButton *closeHelp = nullptr;
        h.openSettings([&] {
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            closeHelp = h.helpWindow()->findChild<QPushButton *>(u"closeButton"_qs);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        QVERIFY(closeHelp);
        HelpWindow &help = *h.helpWindow();
        QVERIFY(help.isVisible()); // it stays open after the dialog
        help.move(333, 44);
        h.openSettings([&] {
            clickThroughTheWindowSystem(closeHelp);
            QVERIFY(help.isVisible()); // blocked like the timer window
            // "Hilfe" brings the same window, usable again, at its place.
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            QCOMPARE(help.pos(), QPoint(333, 44));
            clickThroughTheWindowSystem(closeHelp);
            QVERIFY(!help.isVisible());
            QTest::mouseClick(h.dialogButton(u"helpButton"_qs), Qt::LeftButton);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        QVERIFY(help.isVisible());
        clickThroughTheWindowSystem(closeHelp);
        QVERIFY(!help.isVisible()); // once the dialog is closed, usable again
    }
};

ZIEH_GUI_TEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"

/*
 * Shows real message boxes through ErrorBox and QtMessageBoxes, with a recording application
 * supplying the title. Since show() blocks until the box is closed, each test first queues a
 * zero-delay timer, which fires in the box's own event loop. Its lambda copies what is to be
 * checked into locals and presses Return, and the comparisons run once show() is back.
 */
#include "base/ErrorBox.h"
#include "base/IntegerText.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "widgets/QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void theStandardErrorBoxIsARealMessageBox()
    {
        RecordingApplication app;
        app.setTitle(u"Zieh  (2:59)"_qs);
        QtMessageBoxes boxes;
        ErrorBox errorBox(boxes, app);
        QString caption, text;
        // Starts with a value other than the expected one, so a lambda that never ran is noticed.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        errorBox.show(u"In /x/Zieh.ini kann nicht geschrieben werden"_qs);
        QCOMPARE(caption, u"Zieh  (2:59)"_qs);
        // The text went in without a full stop and is shown with one.
        QCOMPARE(text, u"In /x/Zieh.ini kann nicht geschrieben werden."_qs);
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // A one-click start with an argument of 131 KB: the box with its OK
    // button stays on the screen.
    void aLongArgumentLeavesTheBoxOnScreen()
    {
        RecordingApplication app;
        QtMessageBoxes boxes;
        ErrorBox errorBox(boxes, app);
        QRect boxArea, okArea, screenArea;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            screenArea = box->screen()->availableGeometry();
            // The frame counts too, so a title bar pushed off the screen would fail.
            boxArea = box->frameGeometry();
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            // A button's own position is relative to its parent; the screen area is in global
            // coordinates.
            okArea = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            QTest::keyClick(box, Qt::Key_Return);
        });
        errorBox.show(IntegerText::notAnIntegerMessage(QString(131 * 1024, u'7')));
        QVERIFY2(screenArea.contains(boxArea),
                 qPrintable(u"%1 x %2"_qs.arg(boxArea.width()).arg(boxArea.height())));
        // A null rectangle is contained in none, so this fails as well if the lambda never filled
        // it in.
        QVERIFY(screenArea.contains(okArea));
    }
};

ZIEH_GUI_TEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"

/*
 * Tests the error box at two levels: the text it makes of a message, and the real modal
 * QMessageBox that shows it. Showing the box blocks until it is closed, so each of those tests
 * first queues a zero timer, which fires in the box's own event loop, copies out what is to be
 * checked and presses Return. The comparisons follow once the call has returned.
 */
#include "base/IntegerText.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "widgets/common/ErrorBox.h"
#include "widgets/common/QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void errorBoxFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << u"abc"_qs << u"abc."_qs;
        QTest::newRow("digit") << u"Fehler 5"_qs << u"Fehler 5."_qs;
        QTest::newRow("colon") << u"Datei:"_qs << u"Datei:."_qs;
        QTest::newRow("umlaut") << u"Fehler in Länge"_qs << u"Fehler in Länge."_qs;
        QTest::newRow("full stop") << u"Fertig."_qs << u"Fertig."_qs;
        QTest::newRow("exclamation") << u"Achtung!"_qs << u"Achtung!"_qs;
        QTest::newRow("parenthesis") << u"(Datei)"_qs << u"(Datei)"_qs;
        QTest::newRow("quotation mark") << u"'x' \"y\""_qs << u"'x' \"y\""_qs;
        QTest::newRow("blank") << u"Fehler "_qs << u"Fehler "_qs;
        // Punctuation as such does not stop the full stop from being added: a slash and a colon
        // get one, a closing parenthesis or quotation mark does not.
        QTest::newRow("slash") << u"a/"_qs << u"a/."_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void errorBoxFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBox::textFor(message), text);
    }

    void theStandardErrorBoxIsARealMessageBox()
    {
        RecordingApplication app;
        app.setTitle(u"Zieh  (2:59)"_qs);
        QtMessageBoxes boxes;
        ErrorBox errorBox(boxes, app);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Has to be queued before show(), which returns only when this function has closed the
        // box.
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
            boxArea = box->frameGeometry();
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            // A button's own geometry is relative to its parent, so it is mapped to global
            // coordinates before it is compared with the screen.
            okArea = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            QTest::keyClick(box, Qt::Key_Return);
        });
        // 131 * 1024 makes 134144 digits in one unbroken word, which offers no blank to wrap at.
        errorBox.show(IntegerText::notAnIntegerMessage(QString(131 * 1024, u'7')));
        // QRect::contains() is false for a null rectangle, so this fails too if the timer function
        // never got to fill in the areas.
        QVERIFY2(screenArea.contains(boxArea),
                 qPrintable(u"%1 x %2"_qs.arg(boxArea.width()).arg(boxArea.height())));
        QVERIFY(screenArea.contains(okArea));
    }
};

ZIEH_GUI_TEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"

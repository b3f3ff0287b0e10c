#include "base/ErrorBox.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "widgets/QtMessageBoxes.h"

#include <QMessageBox>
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
        QCOMPARE(text, u"In /x/Zieh.ini kann nicht geschrieben werden."_qs);
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

ZIEH_GUI_TEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"

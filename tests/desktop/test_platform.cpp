/*
 * Exercises the places where the program meets Qt: errors that escape event handlers, Qt's own
 * texts in German, a desktop without a notification area, the error box and its punctuation, the
 * wait for the window system and the layout of the status bar. A recording fake stands in for the
 * application, while the widgets, timers and message boxes are real. The error reporter and the
 * translators outlast a test, so the tests that install them also remove them.
 */
#include "base/AppError.h"
#include "base/ErrorBox.h"
#include "base/HandlerGuard.h"
#include "desktop/QtTranslation.h"
#include "desktop/QtTrayIcon.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "widgets/QtMessageBoxes.h"
#include "widgets/StatusBar.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <ctime>
#include <memory>

namespace {

// The texts of an edit's context menu, without the separators.
QStringList contextMenuTexts()
{
    QLineEdit edit;
    // The caller has to delete this menu, although the edit is its parent. Declared after the
    // edit, it is destroyed first; the other way round it would be deleted twice.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// An object whose handler of an event raises, as a handler that fails would.
class FailingObject : public QObject {
protected:
    // Raises for QEvent::User alone, so the object's other events keep their usual handling.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw AppError(u"kaputt"_qs);
        return QObject::event(event);
    }
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void errorsThatLeaveAHandlerReachTheGuard()
    {
        QStringList reported;
        HandlerGuard::setReporter([&](const QString &message) { reported << message; });
        // The application's event delivery is the last net for an error that
        // escapes a handler unguarded, whether the event is sent or posted.
        // (The program's handlers run through HandlerGuard::run themselves:
        // unwinding through Qt's widget code would skip its clean-up.)
        FailingObject object;
        QEvent sent(QEvent::User);
        QCoreApplication::sendEvent(&object, &sent);
        // A posted event belongs to the queue, which deletes it, hence the new; the sent one is
        // delivered before sendEvent returns and can live on the stack. The posted one arrives in
        // processEvents below.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(reported, (QStringList{u"kaputt"_qs, u"kaputt"_qs}));
        // The guard itself, for handlers that run through it.
        HandlerGuard::run([] { throw std::runtime_error("std"); });
        // An exception of the standard library is reported by its what() text.
        QCOMPARE(reported.last(), u"std"_qs);
        // The reporter refers to the local list, so it must not stay installed once this test has
        // returned.
        HandlerGuard::setReporter({});
    }

    void qtsOwnTextsInGerman()
    {
        // Taken before any translator is installed, as the baseline for both comparisons below.
        const QStringList english = contextMenuTexts();
        // (An action's text ends in its shortcut, after a tab.)
        QVERIFY(english.filter(QRegularExpression(u"^Select All(\t|$)"_qs)).size() == 1);

        // Without the translation nothing fails, and Qt speaks English.
        QTemporaryDir empty;
        QVERIFY(!QtTranslation::installGerman(*qApp, empty.path()));
        QCOMPARE(contextMenuTexts(), english);
        // The failed attempt leaves no translator object behind on the application.
        QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());

        // On failure the message names the folder that was searched.
        QVERIFY2(QtTranslation::installGerman(*qApp), qPrintable(QtTranslation::systemFolder()));
        const auto uninstall = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator *>()); });
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), u"Zurück"_qs);
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Date Modified"), u"Änderungsdatum"_qs);
        const QStringList german = contextMenuTexts();
        QCOMPARE(german.size(), english.size());
        // Compares by position, which relies on both menus having the same entries in the same
        // order. One text left in English fails the test and is named in the message.
        for (qsizetype i = 0; i < german.size(); ++i)
            QVERIFY2(german[i] != english[i], qPrintable(english[i]));
        QVERIFY(german.filter(QRegularExpression(u"^Alles auswählen(\t|$)"_qs)).size() == 1);
    }

    void withoutANotificationAreaTheProgramRunsWithoutTheIcon()
    {
        // The offscreen platform has no notification area.
        QMainWindow window;
        RecordingApplication application;
        application.setMainWindow(&window);
        window.show();
        QtTrayIcon tray(window, application);
        QVERIFY(!tray.isShown());
        // Minimizing still works, once the current handler has returned.
        tray.minimizeApplication();
        // The call only schedules the minimizing; QTRY_VERIFY then runs the event loop in which it
        // happens.
        QVERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isMinimized());
        application.restore();
        QVERIFY(!window.isMinimized());
    }

    void errorBoxFullStopRule_data()
    {
        // The last character decides. After a letter, a digit, a colon or a slash a full stop is
        // added, so "Datei:" becomes "Datei:."; after a full stop, an exclamation mark, a closing
        // parenthesis, a quotation mark or a blank the message stays as it is, and an empty one
        // stays empty.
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
        // show blocks until the box is closed, so the look at the box has to be scheduled
        // beforehand. The timer fires inside the box's own event loop, copies what is to be
        // compared and presses Return, which lets show come back.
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
        // The message ends in a letter, so the box shows it with a full stop added.
        QCOMPARE(text, u"In /x/Zieh.ini kann nicht geschrieben werden."_qs);
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void waitingForTheWindowSystemSleepsButDeliversTimers()
    {
        RecordingApplication application;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        QElapsedTimer wall;
        // std::clock counts the processor time the process uses, QElapsedTimer the time that
        // passes; the two together tell sleeping from spinning.
        const std::clock_t cpuBefore = std::clock();
        wall.start();
        application.letWindowSystemCatchUp();
        const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        const qint64 wallMs = wall.elapsed();
        // The 5 ms of slack admit a wait that ends slightly early.
        QVERIFY2(wallMs >= Application::kWindowSettleMs - 5, qPrintable(QString::number(wallMs)));
        // At 50 ms a tick, three ticks mean that events were delivered over some 150 ms of the
        // wait.
        QVERIFY(ticks >= 3);
        // It sleeps between events: a spinning wait would burn the whole time.
        QVERIFY2(cpuMs < wallMs / 4.0, qPrintable(u"%1 ms CPU in %2 ms"_qs.arg(cpuMs).arg(wallMs)));
    }

    void statusBarPanels()
    {
        StatusBar bar(168);
        bar.resize(514, 19);
        bar.show();
        bar.setPanelText(0, u" Startwert: 3:00"_qs);
        bar.setPanelText(1, u" Restzeit: 2:59"_qs);
        QCOMPARE(bar.panelText(0), u" Startwert: 3:00"_qs);
        QCOMPARE(bar.panelText(1), u" Restzeit: 2:59"_qs);
        const auto panels = bar.findChildren<QLabel *>();
        QCOMPARE(panels.size(), 2);
        // QRect::right() is left + width - 1, so in a bar 514 wide the last column is 513. The
        // first panel ends before 168, the value given to the constructor, and the second begins
        // exactly there. The indexes rely on findChildren listing the first panel's label first.
        QVERIFY(panels[0]->geometry().right() < 168);
        QCOMPARE(panels[1]->geometry().left(), 168);
        QCOMPARE(panels[1]->geometry().right(), 513); // the last panel reaches the edge
    }
};

ZIEH_GUI_TEST_MAIN(TestPlatform)
#include "test_platform.moc"

/*
 * Runs the whole program with fakes at its edges and a callback in place of the event loop, and
 * checks which windows exist when and how a run ends. The callback finds the main window among the
 * application's top-level widgets, triggers its actions and returns the exit code. Steps that must
 * happen inside a modal dialog are queued as zero timers before the dialog is opened, because
 * opening it blocks until it is closed. Results are noted during the run and compared after it,
 * when the windows are gone.
 */
#include "app/Program.h"
#include "desktop/IEndRequests.h"
#include "FakeAlarmSound.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "widgets/settingsdialog/HelpWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A logout or kill as the test asks for it.
class FakeEndRequests : public IEndRequests {
public:
    // Public so that a test can call it like an arriving request and can see after the run whether
    // it was cleared.
    std::function<void()> handler;
    void setHandler(std::function<void()> h) override { handler = std::move(h); }
};

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    // Only the timer window is built at the start. The settings dialog is
    // built by its first opening, filled and centred, the help window by the
    // first "Hilfe", at its first place; from then on both stay until the
    // end and keep what they hold.
    void theWindowsOfARun()
    {
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        FakeEndRequests ends;
        // A fresh, empty folder for the settings file: no stored values influence the run, and
        // nothing is written outside it.
        QTemporaryDir dir;
        // The flags and the offset start at values that the checks below reject, so a step that
        // never ran fails the test instead of passing unnoticed.
        struct Seen {
            bool mainShown = false;
            bool dialogBeforeOpening = true;
            bool helpBeforeOpening = true;
            bool modal = false;
            QString heading;
            QPoint offsetFromCentre{99, 99};
            bool helpBeforeHilfe = true;
            bool helpShown = false;
            QPoint helpPlace;
            bool sameDialogAgain = false;
            bool quitBoxKept = false;
        } seen;
        // QPointer turns null when its widget is destroyed, which lets the end of the test prove
        // that the run deleted both windows.
        QPointer<QWidget> dialog;
        QPointer<QWidget> help;
        // Finds a window by its object name, hidden ones included, so a null result means that it
        // has not been built, not merely that it is not visible.
        const auto topLevel = [](const QString &name) -> QWidget * {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == name)
                    return w;
            return nullptr;
        };
        Application application(u"Zieh"_qs);
        const int exitCode = Program::run({
            .window = {.application = application,
                       .messageBoxes = boxes,
                       .sound = sound,
                       .settingsLocation = SettingsLocation::besideProgram(dir.path())},
            .exec =
                [&] {
                    QMainWindow *main = nullptr;
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *window = qobject_cast<QMainWindow *>(w))
                            main = window;
                    // The exit code 1 makes the comparison after the run fail without touching a
                    // null pointer.
                    if (!main)
                        return 1;
                    seen.mainShown = main->isVisible();
                    seen.dialogBeforeOpening = topLevel(u"settingsDialog"_qs) != nullptr;
                    seen.helpBeforeOpening = topLevel(u"helpWindow"_qs) != nullptr;
                    QAction *settingsAction = main->findChild<QAction *>(u"settingsAction"_qs);

                    // Must be queued before the trigger below. The callback starts no event loop
                    // itself, so this runs only in the loop of the dialog that the trigger opens.
                    QTimer::singleShot(0, main, [&] {
                        dialog = QApplication::activeModalWidget();
                        if (!dialog || dialog->objectName() != u"settingsDialog"_qs)
                            return;
                        seen.modal = dialog->isVisible();
                        seen.heading = dialog->findChild<QLineEdit *>(u"headingEdit"_qs)->text();
                        // The centre is that of the whole virtual desktop, which may span several
                        // screens.
                        seen.offsetFromCentre =
                            dialog->frameGeometry().center() - dialog->screen()->virtualGeometry().center();
                        seen.helpBeforeHilfe = topLevel(u"helpWindow"_qs) != nullptr;
                        // click() runs the button's handler at once, so the help window must be up
                        // when the call returns, without waiting for the user to close it.
                        dialog->findChild<QPushButton *>(u"helpButton"_qs)->click();
                        help = topLevel(u"helpWindow"_qs);
                        seen.helpShown = help && help->isVisible();
                        if (help)
                            seen.helpPlace = help->pos();
                        // Changes a value and then cancels. The second opening looks for this same
                        // unchecked box, which shows that the dialog is neither rebuilt nor
                        // refilled.
                        dialog->findChild<QCheckBox *>(u"quitBox"_qs)->setChecked(false);
                        // Ends the dialog's event loop; without it the trigger below would never
                        // return.
                        qobject_cast<QDialog *>(dialog.data())->reject();
                    });
                    settingsAction->trigger();

                    // The second round works like the first: queued first, then run inside the
                    // reopened dialog.
                    QTimer::singleShot(0, main, [&] {
                        QWidget *again = QApplication::activeModalWidget();
                        // Compares addresses while the first dialog is still tracked, so a new
                        // dialog with the same name would not pass.
                        seen.sameDialogAgain = again && again == dialog;
                        if (again) {
                            seen.quitBoxKept = !again->findChild<QCheckBox *>(u"quitBox"_qs)->isChecked();
                            qobject_cast<QDialog *>(again)->reject();
                        }
                    });
                    settingsAction->trigger();
                    return 0;
                },
            .endRequests = ends,
        });
        QCOMPARE(exitCode, 0);
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(seen.mainShown);
        QVERIFY(!seen.dialogBeforeOpening);
        QVERIFY(!seen.helpBeforeOpening);
        QVERIFY(seen.modal);
        // With no settings file in the folder, this is the heading the program starts with by
        // default.
        QCOMPARE(seen.heading, u"Zieh-Wart"_qs);
        // One pixel of tolerance, because QRect::center() rounds to whole pixels: a width of 100
        // starting at 0 has its centre at 49.
        QVERIFY2(qAbs(seen.offsetFromCentre.x()) <= 1 && qAbs(seen.offsetFromCentre.y()) <= 1,
                 qPrintable(u"%1 %2"_qs.arg(seen.offsetFromCentre.x()).arg(seen.offsetFromCentre.y())));
        QVERIFY(!seen.helpBeforeHilfe);
        QVERIFY(seen.helpShown);
        QCOMPARE(seen.helpPlace, HelpWindow::kFirstPlace);
        QVERIFY(seen.sameDialogAgain);
        QVERIFY(seen.quitBoxKept);
        // Both end with the run.
        QVERIFY(dialog.isNull());
        QVERIFY(help.isNull());
    }

    // A request to end the program (a signal, a logout) while the settings
    // dialog is open ends it as a close of the window does: the dialog as
    // cancelled, the window with its closing step.
    void anEndRequestEndsTheProgramAsACloseDoes()
    {
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        FakeAlarmNotifier notifier;
        FakeLauncherEntry launcher;
        FakeEndRequests ends;
        QTemporaryDir dir;
        bool dialogOpen = false;
        Application application(u"Zieh"_qs);
        const int exitCode = Program::run({
            .window = {.application = application,
                       .messageBoxes = boxes,
                       .sound = sound,
                       .settingsLocation = SettingsLocation::besideProgram(dir.path()),
                       .alarmNotifier = &notifier,
                       .launcherEntry = &launcher},
            .exec =
                [&] {
                    QMainWindow *main = nullptr;
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *window = qobject_cast<QMainWindow *>(w))
                            main = window;
                    // Without a handler the request could not be made and the loop below would
                    // have nothing to end it, so the run is given up here.
                    if (!main || !ends.handler)
                        return 1;
                    // Two timers are nested to get the order right: the outer one starts in the
                    // main loop and opens the dialog, the inner one then fires in the dialog's
                    // loop.
                    QTimer::singleShot(0, main, [&, main] {
                        // Comes while the dialog's own event loop runs.
                        QTimer::singleShot(0, main, [&] {
                            QWidget *modal = QApplication::activeModalWidget();
                            dialogOpen = modal && modal->objectName() == u"settingsDialog"_qs;
                            // Called with two event loops on the stack. Both have to end before
                            // the run can return.
                            ends.handler();
                        });
                        main->findChild<QAction *>(u"settingsAction"_qs)->trigger();
                    });
                    // A real event loop this time: the test gets past it only if the request
                    // really ends the program.
                    return QApplication::exec();
                },
            .endRequests = ends,
        });
        QCOMPARE(exitCode, 0);
        QVERIFY(dialogOpen);
        QVERIFY(!ends.handler); // not left behind for a window that is gone
        QVERIFY(boxes.shown.isEmpty());
        // The whole list is compared, so closing withdraws exactly once and no alarm was announced
        // before.
        QCOMPARE(notifier.calls, QStringList{u"withdraw"_qs});
        // Only the last call counts here; earlier ones are left open.
        QCOMPARE(launcher.calls.last(), u"clear"_qs);
        QFile ini(dir.filePath(u"Zieh.ini"_qs));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray saved = ini.readAll();
        QVERIFY2(saved.contains("Links=") && saved.contains("Oben="), saved.constData());
    }

    void aCloseDuringStartUpEndsTheRun()
    {
        // The window closed while start-up shows a message (here: a run time
        // that is no integer): the run ends there, without an event loop
        // that nothing would end.
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        FakeEndRequests ends;
        QTemporaryDir dir;
        // The fake box calls this after noting the message and before returning, so the window
        // closes while start-up is still waiting for the box.
        boxes.whileOpen = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<QMainWindow *>(w))
                    window->close();
        };
        bool looped = false;
        Application application(u"Zieh"_qs);
        const int exitCode = Program::run({
            .window = {.application = application,
                       .messageBoxes = boxes,
                       .sound = sound,
                       .settingsLocation = SettingsLocation::besideProgram(dir.path()),
                       .runTimeArgument = u"abc"_qs},
            .exec =
                [&] {
                    // Reached only if the run goes on to its event loop, which must not happen
                    // once the window is closed.
                    looped = true;
                    return 0;
                },
            .endRequests = ends,
        });
        QCOMPARE(exitCode, 0);
        QCOMPARE(boxes.shown.size(), 1);
        // The box shows the parser's message with a full stop added, which the message itself does
        // not have.
        QCOMPARE(boxes.shown[0].text, u"'abc' ist kein gültiger Integerwert."_qs);
        QVERIFY(!looped);
        // The place was saved as the window closed.
        QVERIFY(QFile::exists(SettingsFile::pathIn(dir.path())));
    }
};

// These tests create widgets, which need a QApplication; the guiless main of Qt Test would not
// provide one.
ZIEH_GUI_TEST_MAIN(TestProgram)
#include "test_program.moc"

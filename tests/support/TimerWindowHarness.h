#pragma once

#include "base/HandlerGuard.h"
#include "FakeAlarmSound.h"
#include "FakeBootClock.h"
#include "PlatformFakes.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "TestFiles.h"
#include "widgets/common/ErrorBox.h"
#include "widgets/settingsdialog/HelpWindow.h"
#include "widgets/settingsdialog/SettingsDialog.h"
#include "widgets/timerwindow/StepSlider.h"
#include "widgets/timerwindow/TimerWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// One timer window in a program folder of its own, with recording fakes for
// the message boxes, the tray icon and the sound. It drives the window as a
// user and its timer would: clicks, keys and the timer's own signal.
class TimerWindowHarness {
public:
    TimerWindowHarness()
    {
        HandlerGuard::setReporter([this](const QString &message) { errorBox.show(message); });
    }
    ~TimerWindowHarness()
    {
        window.reset();
        HandlerGuard::setReporter({});
    }

    QTemporaryDir dir;
    FakeMessageBoxes boxes;
    FakeAlarmSound sound;
    IAlarmSound *alarmSound = &sound; // what the window sounds with
    RecordingApplication app;
    FakeBootClock bootClock;
    FakeAlarmNotifier notifier;
    FakeLauncherEntry launcher;
    bool managesOwnWindow = true; // false: as under Wayland
    ErrorBox errorBox{boxes, app};
    SettingsDialog settingsDialog{sound};
    QString programDir = dir.path();
    std::optional<QString> userDir; // set: settings per user, as for an installed program
    std::unique_ptr<TimerWindow> window;

    // The settings dialog's help window, none before its first "Hilfe".
    static HelpWindow *helpWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *help = qobject_cast<HelpWindow *>(widget))
                return help;
        }
        return nullptr;
    }

    QString iniPath() const { return SettingsFile::pathIn(programDir); }
    SettingsLocation settingsLocation() const
    {
        return userDir ? SettingsLocation::perUser(programDir, *userDir)
                       : SettingsLocation::besideProgram(programDir);
    }

    void writeIni(const QByteArray &contents) { TestFiles::writeAll(iniPath(), contents); }

    // The program folder becomes a regular file: every write is refused, also
    // for root, who may write into read-only folders.
    void makeProgramDirUnwritable()
    {
        programDir = dir.filePath(QStringLiteral("datei"));
        QFile f(programDir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    SettingsFile ini() const { return SettingsFile(iniPath()); }
    int storedInteger(const char *section, const char *key) const
    {
        return ini().load().readInteger(QString::fromLatin1(section), QString::fromLatin1(key), -1);
    }

    // Creates the window and starts it up as the program does.
    void start(std::optional<QString> runTimeArgument = std::nullopt)
    {
        window = std::make_unique<TimerWindow>(TimerWindowDependencies{
            .application = app,
            .messageBoxes = boxes,
            .sound = *alarmSound,
            .settingsLocation = settingsLocation(),
            .runTimeArgument = std::move(runTimeArgument),
            .settingsDialog = &settingsDialog,
            .bootClock = &bootClock,
            .alarmNotifier = &notifier,
            .managesOwnWindow = managesOwnWindow,
            .launcherEntry = &launcher,
        });
        app.setMainWindow(window.get());
        window->startUp();
    }

    template <typename T> T *child(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    StepSlider *slider() const { return child<StepSlider>(QStringLiteral("slider")); }
    QPushButton *startButton() const { return child<QPushButton>(QStringLiteral("startButton")); }
    QPushButton *preset(int n) const { return child<QPushButton>(QStringLiteral("presetButton%1").arg(n)); }
    QTimer *timer() const { return child<QTimer>(QStringLiteral("tickTimer")); }
    QFrame *sliderPanel() const { return child<QFrame>(QStringLiteral("sliderPanel")); }
    QString panel(int i) const
    {
        return child<QWidget>(QStringLiteral("statusBar"))
            ->findChild<QLabel *>(QStringLiteral("panel%1").arg(i))
            ->text();
    }
    QString heading() const { return child<QLabel>(QStringLiteral("headingLabel"))->text(); }
    QString sliderLabel() const { return child<QLabel>(QStringLiteral("sliderLabel"))->text(); }
    QString title() const { return window->windowTitle(); }

    template <typename T> T *dialogChild(const QString &name) const
    {
        T *widget = settingsDialog.findChild<T *>(name);
        if (!widget)
            qFatal("no dialog child %s", qPrintable(name));
        return widget;
    }
    QLineEdit *dialogEdit(const QString &name) const { return dialogChild<QLineEdit>(name); }
    QPushButton *dialogButton(const QString &name) const { return dialogChild<QPushButton>(name); }

    // Chooses "&Einstellungen" in the menu and runs whileOpen inside the
    // dialog's event loop, where the user works; whileOpen ends the dialog.
    // One that it leaves open is cancelled, with a warning.
    void openSettings(const std::function<void()> &whileOpen)
    {
        QTimer::singleShot(0, &settingsDialog, [this, whileOpen] {
            whileOpen();
            if (settingsDialog.isVisible()) {
                qWarning("the settings dialog was left open");
                settingsDialog.reject();
            }
        });
        child<QAction>(QStringLiteral("settingsAction"))->trigger();
    }

    // Types into an edit of the dialog what a user types over its text.
    void type(const QString &editName, const QString &text) const
    {
        QLineEdit *edit = dialogEdit(editName);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) // umlauts too, which keyClicks cannot type
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // What the timer does each second: its own timeout signal, a second
    // after the last on the boot-time clock.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            bootClock.now += std::chrono::seconds(1);
            QMetaObject::invokeMethod(timer(), "timeout");
        }
    }
};

#pragma once

#include "AppFakes.h"
#include "ErrorBox.h"
#include "HandlerGuard.h"
#include "IniFile.h"
#include "SettingsFile.h"
#include "StatusBar.h"
#include "TrackBar.h"
#include "Wecker1.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// One timer window in a program folder of its own, with recording fakes for
// the message boxes, the tray icon and the sound.
class TimerWindowHarness {
public:
    TimerWindowHarness()
    {
        HandlerGuard::setReporter([this](const QString &message) { errorBox.show(message); });
    }
    ~TimerWindowHarness()
    {
        form.reset();
        HandlerGuard::setReporter({});
    }

    QTemporaryDir dir;
    FakeMessageBoxes boxes;
    FakeAlarmSound sound;
    RecordingApplication app;
    ErrorBox errorBox{boxes, app};
    int minimizeCalls = 0;
    QString programDir = dir.path();
    std::unique_ptr<TWeckerFormular> form;

    QString iniPath() const { return SettingsFile::pathIn(programDir); }

    void writeIni(const QByteArray &contents)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }

    // The program folder becomes a regular file: every write is refused, also
    // for root, who may write into read-only folders.
    void makeProgramDirUnwritable()
    {
        programDir = dir.filePath(QStringLiteral("datei"));
        QFile f(programDir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    IniFile ini() const { return IniFile(iniPath()); }

    // Creates the window and shows it, which runs its start-up sequence.
    void start(const QStringList &arguments = {})
    {
        form = std::make_unique<TWeckerFormular>(WeckerDependencies{
            app,
            boxes,
            sound,
            [this](QMainWindow &) { return std::make_unique<FakeTrayIcon>(minimizeCalls); },
            programDir,
            arguments,
        });
        app.setMainWindow(form.get());
        form->show();
    }

    template <typename T>
    T *child(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    TrackBar *slider() const { return child<TrackBar>("TrackBar1"); }
    QPushButton *startButton() const { return child<QPushButton>("OKButton"); }
    QPushButton *preset(int n) const { return child<QPushButton>(QStringLiteral("btnDef%1").arg(n).toLatin1()); }
    QTimer *timer() const { return child<QTimer>("Timer1"); }
    QString panel(int i) const { return child<StatusBar>("StatusBar2")->panelText(i); }
    QString heading() const { return child<QLabel>("lbMeldung")->text(); }
    QString sliderLabel() const { return child<QLabel>("lbRegler")->text(); }
    QString title() const { return form->windowTitle(); }

    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            form->Timer1Timer();
    }
};

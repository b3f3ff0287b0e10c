#pragma once

#include "base/IEventPump.h"
#include "sound/IAlarmWait.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The application object of a Qt Widgets program with one main window, and
// the waits on its event loop. The title is the main window's (the task-bar
// button's text) and the caption of every message box.
class Application : public QObject, public IEventPump, public IAlarmWait {
    Q_OBJECT

public:
    explicit Application(const QString &title);

    // The main window carries the title; closing it ends the program.
    void setMainWindow(QWidget *window);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    void minimize();
    // After the current handler. (Virtual, as terminate(), for the tests.)
    virtual void minimizeLater();
    void restore();           // when minimized
    void bringToFront();      // the last active window, when visible and enabled
    virtual void terminate(); // ends the event loop
    // Also when terminate() came before the event loop ran (a close during
    // start-up): the program is to end.
    bool terminated() const { return m_terminated; }
    // Ends every open modal box or dialog as cancelled.
    void closeModalWindows();

    void deliverPendingEvents() override;
    // Without user input, the tray icon and its menu still take it.
    bool wait(std::uint32_t ms, bool userInput) override;
    // Up to kWindowSettleMs for the main window just restored to come on
    // screen: window events only, no user input, sleeping in between.
    void letWindowSystemCatchUp();

    static constexpr int kWindowSettleMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_title;
    QPointer<QWidget> m_mainWindow;
    bool m_terminated = false;
};

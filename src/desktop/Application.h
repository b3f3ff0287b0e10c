#pragma once

#include "desktop/IApplication.h"

#include <QPointer>
#include <QWidget>

// The application object of a Qt Widgets program with one main window.
class Application : public IApplication {
public:
    explicit Application(const QString &title);

    // The main window carries the title; closing it ends the program.
    void setMainWindow(QWidget *window);

    QString title() const override { return m_title; }
    void setTitle(const QString &title) override;
    void minimize() override;
    void minimizeLater() override;
    void restore() override;
    void bringToFront() override;
    void terminate() override;
    // Whether terminate() was called: the program is to end, also when that
    // came before its event loop ran (a close during start-up).
    bool terminated() const { return m_terminated; }
    void processMessages() override;
    void closeModalWindows() override;
    void letWindowSystemCatchUp() override;

    // How long letWindowSystemCatchUp() waits at most, and how often it
    // looks whether the main window is on screen.
    static constexpr int kWindowSettleMs = 300;
    static constexpr int kExposedCheckMs = 10;

private:
    QString m_title;
    QPointer<QWidget> m_mainWindow;
    bool m_terminated = false;
};

#include "widgets/timerwindow/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

QSize firstScreenSize()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.isEmpty() ? QSize() : screens.first()->geometry().size();
}

} // namespace

FramePlacement::FramePlacement(QWidget &window, const SettingsFile::Contents &stored)
    : QObject(&window), m_window(window), m_screenSize(firstScreenSize())
{
    if (stored.leftStored)
        m_left = stored.left;
    if (stored.topStored)
        m_top = stored.top;
    if (QLayout *layout = m_window.layout())
        layout->activate(); // the window's final size
    m_firstPlace = place();
    m_window.move(m_firstPlace);
    m_window.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The first paint comes once the window is on screen in its frame.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &FramePlacement::placeAgain);
    }
    return false;
}

QPoint FramePlacement::place() const
{
    const QSize frameSize = m_window.frameGeometry().size();
    return QPoint(m_left.value_or(SettingsFile::defaultLeft(m_screenSize, frameSize)),
                  m_top.value_or(SettingsFile::defaultTop(m_screenSize, frameSize)));
}

void FramePlacement::placeAgain()
{
    // Unless the window was moved or minimized meanwhile (a window manager
    // may take a move of a minimized window as a reason to restore it).
    const QPoint again = place();
    if (m_window.pos() == m_firstPlace && again != m_firstPlace && !m_window.isMinimized())
        m_window.move(again);
    deleteLater();
}

#include "widgets/timerwindow/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdint>

FramePlacement::FramePlacement(QWidget &window, const SettingsFile::Contents &stored)
    : QObject(&window), m_window(window),
      m_left(stored.leftStored ? std::optional(stored.left) : std::nullopt),
      m_top(stored.topStored ? std::optional(stored.top) : std::nullopt)
{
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
    const QScreen *screen = QGuiApplication::primaryScreen(); // the first screen
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    const QSize frameSize = m_window.frameGeometry().size();
    const QPoint centred = centredOn(screenSize, frameSize);
    return QPoint(m_left.value_or(centred.x()), m_top.value_or(centred.y()));
}

QPoint FramePlacement::centredOn(QSize screenSize, QSize frameSize)
{
    const auto half = [](int extent) { return static_cast<int>(static_cast<std::uint16_t>(extent) / 2u); };
    return QPoint(half(screenSize.width()) - frameSize.width() / 2,
                  half(screenSize.height()) - frameSize.height() / 2);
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

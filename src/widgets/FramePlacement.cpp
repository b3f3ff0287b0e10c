#include "widgets/FramePlacement.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>

FramePlacement::FramePlacement(QWidget &window, Rule place)
    : QObject(&window), m_window(window), m_place(std::move(place))
{
    if (QLayout *layout = m_window.layout())
        layout->activate(); // the window's final size
    m_firstPlace = m_place(m_window.frameGeometry().size());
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

void FramePlacement::placeAgain()
{
    // Unless the window was moved or minimized meanwhile (a window manager
    // may take a move of a minimized window as a reason to restore it).
    const QPoint place = m_place(m_window.frameGeometry().size());
    if (m_window.pos() == m_firstPlace && place != m_firstPlace && !m_window.isMinimized())
        m_window.move(place);
    deleteLater();
}

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

// Places a top-level window by its outer frame (title bar and border
// included): the place a window's position means to the user, and the one
// QWidget::pos() reports once the window is on screen.
//
// It must be made before the window is first shown: a position given before
// the native window exists asks the window manager to put its frame's corner
// there, while one given later (before the frame is known) would place the
// client area and leave the frame above and left of it. How large the frame
// will be is known only once the window is on screen; a place that depends on
// it, such as centring, is computed once more then.
class FramePlacement : public QObject {
    Q_OBJECT

public:
    using Rule = std::function<QPoint(QSize frameSize)>;

    FramePlacement(QWidget &window, Rule place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeAgain();

    QWidget &m_window;
    Rule m_place;
    QPoint m_firstPlace;
};

#pragma once

#include "settings/SettingsFile.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

// Places a top-level window where the settings file says: "Links" and "Oben"
// are the edges of its outer frame (title bar and border included), as
// QWidget::pos() reports them once the window is on screen.
//
// Made before the window is first shown: a position given before the native
// window exists asks the window manager to put the frame's corner there; one
// given later would place the client area and leave the frame above and left
// of it. An edge the file does not hold is centred on the first screen by the
// frame's size, known only once the window is on screen: the place is
// computed once more then.
class FramePlacement : public QObject {
    Q_OBJECT

public:
    FramePlacement(QWidget &window, const SettingsFile::Contents &stored);

    // The corner of a frame of frameSize centred on a screen of screenSize
    // at the origin; only the low 16 bits of the screen's extents count.
    static QPoint centredOn(QSize screenSize, QSize frameSize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint place() const;
    void placeAgain();

    QWidget &m_window;
    std::optional<int> m_left; // from the file; centred without it
    std::optional<int> m_top;
    QPoint m_firstPlace;
};

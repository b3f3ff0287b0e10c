#pragma once

#include <QSlider>
#include <QString>

// A horizontal slider that notifies changes the way the program expects:
// while the user drags, clicks or uses the keys it notifies at each step and
// once more when the action ends, even where the position did not change (a
// click on the knob, an arrow key at either end of the scale); an assignment
// by the program notifies only when it changes the position.
//
// Screen readers meet it by its accessible name and read its value as the
// run time of its position ("3:00", not the position 12), at once and after
// each step.
class StepSlider : public QSlider {
    Q_OBJECT

public:
    explicit StepSlider(QWidget *parent = nullptr);

    QString valueText() const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_keyActionPending = false;
};

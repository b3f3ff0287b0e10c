#pragma once

#include <QSlider>

// A horizontal slider that notifies changes the way the program expects:
// while the user drags, clicks or uses the keys it notifies at each step and
// once more when the action ends, even where the position did not change (a
// click on the knob, an arrow key at either end of the scale); an assignment
// by the program notifies only when it changes the position.
class StepSlider : public QSlider {
    Q_OBJECT

public:
    explicit StepSlider(QWidget *parent = nullptr);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onActionTriggered(int action);

    bool m_keyActionPending = false;
};

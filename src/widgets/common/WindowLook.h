#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// The look the program's windows share: their font and labels that size
// themselves to their text.
namespace WindowLook {

// "MS Sans Serif" at 11 px where the desktop has it, else a plain sans serif.
QFont dialogFont();
// A plain-text label at pos, as wide and high as its text.
QLabel *label(const QString &text, QWidget *parent, QPoint pos);

} // namespace WindowLook

#pragma once

#include <QString>

// The texts of the two information boxes: the menu's "&?" and the Start
// button's context menu request.
namespace AboutText {

QString full();
QString brief(); // without the licence and the home page
// The heading's tooltip.
QString credit();

} // namespace AboutText

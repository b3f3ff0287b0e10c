#pragma once

#include <QString>

// The four paragraphs of the one-click help window, for the desktop the
// program runs on, with their line breaks.
namespace HelpText {

QString paragraph(int n); // 1 to 4

} // namespace HelpText

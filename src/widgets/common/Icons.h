#pragma once

#include <QIcon>

// The program's pictures, embedded under ":/icons/":
//   zieh-16.argb ... zieh-64.argb     the main icon, a green tea sprig, as the
//                                     raw pixels the window icon is made of
//   lautsprecher.png                  a loudspeaker, 32 x 32
// The icons for one-click launchers (the sprig alone, with a digit, with a
// clock) and the main icon's larger sizes are installed in the icon theme.
namespace Icons {

// The main icon at the sizes window and tray icons are drawn at.
QIcon appIcon();
// The test button's loudspeaker.
QIcon loudspeaker();

} // namespace Icons

#pragma once

#include <QIcon>

// The program's pictures, embedded under ":/icons/". The icons for one-click
// launchers and the main icon's larger sizes are installed in the icon theme.
namespace Icons {

// The main icon at the sizes window and tray icons are drawn at.
QIcon appIcon();
// The test button's loudspeaker.
QIcon loudspeaker();

} // namespace Icons

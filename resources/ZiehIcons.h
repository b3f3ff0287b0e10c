#pragma once

#include <QIcon>

// The program's pictures, embedded by the ziehwart_resources library under ":/icons/".
// Linking ziehwart_resources is enough: no Q_INIT_RESOURCE call is needed.
//
//   :/icons/zieh.png              main icon, 256 x 256 (also as zieh-256.png)
//   :/icons/zieh-16.png ... zieh-128.png   main icon at 16, 24, 32, 48, 64, 128
//   :/icons/kurz-plain.png        shortcut icon: the sprig alone, 32 x 32
//   :/icons/kurz-1.png ... kurz-7.png      shortcut icons: the sprig with a digit 1 to 7
//   :/icons/kurz-uhr.png          shortcut icon: the sprig with a small clock face
//   :/icons/lautsprecher.png      loudspeaker with sound waves, 32 x 32

// The main icon with every size it was drawn at, for window and tray icons.
QIcon ZiehAppIcon();

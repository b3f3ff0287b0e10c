#pragma once

#include <QIcon>
#include <QString>

// The program's pictures, embedded under ":/icons/":
//   zieh-16.argb ... zieh-64.argb     the main icon, a green tea sprig, as the
//                                     raw pixels the window icon is made of
//   zieh-128.png, zieh-256.png        the main icon, larger
//   kurz-plain.png, kurz-1.png ... kurz-7.png, kurz-uhr.png
//                                     32 x 32 icons for one-click launchers:
//                                     the sprig alone, with a digit, with a clock
//   lautsprecher.png                  a loudspeaker, 32 x 32
namespace Icons {

// The main icon at the sizes window and tray icons are drawn at.
QIcon appIcon();
QString loudspeakerPath();

} // namespace Icons

#pragma once

#include "sound/IMediaPlayer.h"

#include <QString>

// Plays a sound file in the background on the program's one media player:
// sets the player's file name, opens it (raising AppError with the media
// layer's message when that fails, and then nothing plays) and starts it.
void playSoundFile(IMediaPlayer &player, const QString &path);

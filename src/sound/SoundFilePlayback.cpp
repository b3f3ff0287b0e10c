#include "sound/SoundFilePlayback.h"

void playSoundFile(IMediaPlayer &player, const QString &path)
{
    player.setFileName(path);
    player.open();
    // A refused start is dropped by the player itself.
    player.play();
}

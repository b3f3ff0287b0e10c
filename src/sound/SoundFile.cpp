#include "SoundFile.h"

void PlaySoundFile(IMediaPlayer &player, const QString &path)
{
    player.setFileName(path);
    player.open();
    // A refused start is dropped by the player itself.
    player.play();
}

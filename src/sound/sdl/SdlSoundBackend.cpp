#include "sound/sdl/SdlSoundBackend.h"

#include <QFile>
#include <QtGlobal>

#include <dlfcn.h>

SdlSoundBackend::SdlSoundBackend(const QString &decoder) : m_tones(m_device), m_player(m_device, decoder) {}

QString SdlSoundBackend::playSoundFile(const QString &path)
{
    const QString error = m_player.load(path);
    if (error.isEmpty())
        m_player.play();
    return error;
}

bool SdlSoundBackend::takeFailure()
{
    return m_device.takeFailure();
}

extern "C" Q_DECL_EXPORT ISoundBackend *ziehwart_create_sound_backend()
{
    // The decoder lies beside the module, in whichever folder that was
    // loaded from (kept as it was given: it may lead through a descriptor).
    Dl_info module{};
    QByteArray folder;
    if (dladdr(reinterpret_cast<void *>(&ziehwart_create_sound_backend), &module) != 0 && module.dli_fname) {
        folder = module.dli_fname;
        folder.truncate(folder.lastIndexOf('/') + 1);
    }
    return new SdlSoundBackend(QFile::decodeName(folder) + QStringLiteral("zieh-sound-decode"));
}

/*
 * Loads the sound module at the first backend() call and keeps the outcome for the object's life.
 * load() takes the first location that exists, resolves the entry point there and stores the
 * backend it creates. The text it returns, empty on success, becomes the notice on stderr.
 */
#include "sound/SoundModule.h"

#include "base/ProgramDir.h"
#include "base/StderrNotice.h"

#include <QFileInfo>

#include <algorithm>

SoundModule::SoundModule(QStringList locations) : m_locations(std::move(locations)) {}

QStringList SoundModule::locationsIn(const QString &folder)
{
    return moduleLocationsIn(folder, QStringLiteral(ZIEHWART_SOUND_MODULE_NAME));
}

ISoundBackend *SoundModule::backend()
{
    if (!m_tried) {
        // Set before loading, so that a failure is final too: later calls return null without a
        // new attempt or notice.
        m_tried = true;
        const QString error = load();
        if (!error.isEmpty())
            StderrNotice::say(
                QStringLiteral("Das Tonmodul ist nicht verfügbar (%1); der Alarm bleibt stumm.").arg(error));
    }
    return m_backend.get();
}

QString SoundModule::load()
{
    // Existence alone decides: if this file then fails to load, the later locations are not tried.
    const auto found = std::find_if(m_locations.cbegin(), m_locations.cend(),
                                    [](const QString &location) { return QFileInfo::exists(location); });
    if (found == m_locations.cend())
        return QStringLiteral("nicht gefunden: %1").arg(m_locations.join(QStringLiteral(", ")));
    const QString path = *found;
    m_library.setFileName(path);
    if (!m_library.load())
        return m_library.errorString();
    const auto create = reinterpret_cast<CreateSoundBackend>(m_library.resolve(ZIEHWART_SOUND_BACKEND_ENTRY));
    if (!create)
        return QStringLiteral("%1 hat keinen Einstiegspunkt %2")
            .arg(path, QStringLiteral(ZIEHWART_SOUND_BACKEND_ENTRY));
    m_backend.reset(create());
    if (!m_backend)
        return QStringLiteral("%1 lieferte nichts").arg(path);
    return QString();
}

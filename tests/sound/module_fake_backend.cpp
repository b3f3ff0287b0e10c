// A library in the sound module's place whose backend does what the test
// sets through its controls, and records what it was asked.
#include "FakeSoundBackend.h"
#include "sound/ISoundBackend.h"

#include <utility>

namespace {

FakeBackendControls controls;

class FakeSoundBackend : public ISoundBackend {
public:
    IToneStream &tones() override { return controls.tones; }
    QString playSoundFile(const QString &path) override
    {
        if (controls.fileError.isEmpty())
            controls.played.append(path);
        return controls.fileError;
    }
    bool takeFailure() override { return std::exchange(controls.failure, false); }
};

} // namespace

extern "C" Q_DECL_EXPORT ISoundBackend *ziehwart_create_sound_backend()
{
    return new FakeSoundBackend;
}

extern "C" Q_DECL_EXPORT FakeBackendControls *ziehwart_fake_backend_controls()
{
    return &controls;
}

#pragma once

#include <chrono>
#include <functional>
#include <memory>

// The calls that talk to the sound server (SDL's audio start and end, opening
// and closing the device), run one after the other on a thread of their own:
// a sound server that stops answering holds that thread, never the
// program's. A task that the program stops waiting for still runs to its end
// there; what it leaves must be kept by what it captured. The thread ends
// once its tasks are done, or with the program when one of them hangs.
class SdlAudioThread {
public:
    SdlAudioThread();
    ~SdlAudioThread();

    SdlAudioThread(const SdlAudioThread &) = delete;
    SdlAudioThread &operator=(const SdlAudioThread &) = delete;

    // Queues the task after those before it and returns at once.
    void post(std::function<void()> task);
    // Queues the task and waits for it up to bound, delivering events but no
    // user input meanwhile; false when it has not run by then (it still runs
    // later) or the program is told to end.
    bool run(std::function<void()> task, std::chrono::milliseconds bound);
    // Waits up to bound, delivering no events, until the queued tasks are
    // done; false when they are not by then.
    bool finish(std::chrono::milliseconds bound);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

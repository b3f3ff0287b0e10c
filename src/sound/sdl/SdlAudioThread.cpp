#include "sound/sdl/SdlAudioThread.h"

#include <SDL.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

struct SdlAudioThread::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool busy = false;
    bool ending = false;
};

SdlAudioThread::SdlAudioThread() : m_shared(std::make_shared<Shared>())
{
    const auto serve = [](void *data) {
        const std::unique_ptr<std::shared_ptr<Shared>> owned(static_cast<std::shared_ptr<Shared> *>(data));
        Shared &shared = **owned;
        std::unique_lock lock(shared.mutex);
        for (;;) {
            shared.changed.wait(lock, [&] { return shared.ending || !shared.tasks.empty(); });
            if (shared.tasks.empty())
                return 0;
            std::function<void()> task = std::move(shared.tasks.front());
            shared.tasks.pop_front();
            shared.busy = true;
            lock.unlock();
            task();
            lock.lock();
            shared.busy = false;
            shared.changed.notify_all();
        }
    };
    // An SDL thread: SDL frees what it keeps for each thread (its error
    // texts) when the thread ends, which it does not for other threads.
    auto *shared = new std::shared_ptr<Shared>(m_shared);
    if (SDL_Thread *thread = SDL_CreateThread(serve, "zieh-audio", shared))
        SDL_DetachThread(thread);
    else
        delete shared; // run() then times out, as for a sound server that never answers
}

SdlAudioThread::~SdlAudioThread()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->ending = true;
    m_shared->changed.notify_all();
}

bool SdlAudioThread::finish(std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->changed.wait_for(lock, bound,
                                      [this] { return m_shared->tasks.empty() && !m_shared->busy; });
}

void SdlAudioThread::post(std::function<void()> task)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->tasks.push_back(std::move(task));
    m_shared->changed.notify_all();
}

bool SdlAudioThread::run(std::function<void()> task, std::chrono::milliseconds bound)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    post([task = std::move(task), done] {
        task();
        *done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (*done)
            loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    // Ends at once, or does not start, once the program is told to end.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *done;
}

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

    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return ending || !tasks.empty(); });
            if (tasks.empty())
                return;
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            busy = true;
            lock.unlock();
            task();
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

namespace {

int serve(void *shared)
{
    const std::unique_ptr<std::shared_ptr<SdlAudioThread::Shared>> owned(
        static_cast<std::shared_ptr<SdlAudioThread::Shared> *>(shared));
    (*owned)->serve();
    return 0;
}

} // namespace

SdlAudioThread::SdlAudioThread() : m_shared(std::make_shared<Shared>())
{
    // An SDL thread: SDL frees what it keeps for each thread (its error
    // texts) when the thread ends, which it does not for other threads.
    auto *shared = new std::shared_ptr<Shared>(m_shared);
    if (SDL_Thread *thread = SDL_CreateThread(&serve, "zieh-audio", shared))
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
    if (*done)
        return true;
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

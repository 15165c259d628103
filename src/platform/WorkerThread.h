#pragma once

#include <pthread.h>

namespace orvella {

/// A thread that runs one task and is joined at the latest when it goes. Unlike std::thread it
/// takes nothing from the heap, on the starting thread or its own: the heap gives every thread
/// that uses it a region of address space of its own, which stays set aside after the thread.
class TWorkerThread
{
public:
    TWorkerThread() = default;
    ~TWorkerThread() { join(); }
    TWorkerThread(const TWorkerThread &) = delete;
    TWorkerThread &operator=(const TWorkerThread &) = delete;

    /// Runs `task(argument)` on a thread of its own; raises std::system_error when no thread can
    /// be had. One task at a time.
    void start(void (*task)(void *), void *argument);
    /// Waits for the task to end; nothing when none runs.
    void join() noexcept;

private:
    static void *run(void *self);

    void (*fTask)(void *) = nullptr;
    void *fArgument = nullptr;
    pthread_t fThread{};
    bool fRunning = false;
};

} // namespace orvella

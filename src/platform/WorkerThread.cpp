#include "WorkerThread.h"

#include <system_error>

namespace orvella {

void TWorkerThread::start(void (*task)(void *), void *argument)
{
    join();
    fTask = task;
    fArgument = argument;
    if (const int error = ::pthread_create(&fThread, nullptr, &TWorkerThread::run, this); error != 0)
        throw std::system_error(error, std::generic_category(), "no thread to be had");
    fRunning = true;
}

void TWorkerThread::join() noexcept
{
    if (!fRunning)
        return;
    ::pthread_join(fThread, nullptr);
    fRunning = false;
}

void *TWorkerThread::run(void *self)
{
    auto *thread = static_cast<TWorkerThread *>(self);
    thread->fTask(thread->fArgument);
    return nullptr;
}

} // namespace orvella

/*
 * Every NamedEvent opened with the same non-empty name holds the same State from a registry. set
 * raises its flag and wakes one waiter. wait blocks until the flag is up and lowers it again.
 * reset lowers it without waking anyone.
 */
#include "platform/NamedEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace platform {

struct NamedEvent::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool signalled = false;
};

namespace {

// The registry is never emptied: an event lives as long as the program.
struct Registry {
    std::mutex mutex;
    std::map<QString, std::shared_ptr<NamedEvent::State>> events;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

NamedEvent::NamedEvent(const QString &name) : m_name(name)
{
    if (name.isEmpty()) {
        // Like an unnamed system event: nobody else can open it.
        m_state = std::make_shared<State>();
        return;
    }
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // operator[] adds a null pointer for a new name, which is filled at once; a known name gets
    // the existing state.
    auto &slot = r.events[name];
    if (!slot) slot = std::make_shared<State>();
    m_state = slot;
}

void NamedEvent::set()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->signalled = true;
    }
    // Notified after unlocking; notify_one wakes a single waiter because one signal releases one
    // wait.
    m_state->cv.notify_one();
}

void NamedEvent::reset()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->signalled = false;
}

bool NamedEvent::wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    const auto ready = [this] { return m_state->signalled; };
    if (timeoutMs < 0)
        m_state->cv.wait(lock, ready);
    else if (!m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    // The successful wait takes the signal, so a second waiter keeps blocking until the next set.
    m_state->signalled = false;
    return true;
}

} // namespace platform

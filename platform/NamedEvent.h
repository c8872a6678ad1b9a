#pragma once

#include <QString>
#include <memory>

namespace platform {

// A process-wide auto-reset event found by its name: whoever opens a name
// first creates it (not signalled); everyone else opening that name shares
// it. A set event releases one wait and then resets itself. Events stay
// registered until the program ends, so a signal given before anyone waits
// is not lost.
class NamedEvent {
public:
    explicit NamedEvent(const QString &name);

    QString name() const { return m_name; }
    void set();
    void reset();
    // Waits until the event is set (timeoutMs < 0: for ever) and resets it.
    // False on timeout.
    bool wait(int timeoutMs = -1);

    struct State; // shared by all handles of one name

private:
    QString m_name;
    std::shared_ptr<State> m_state;
};

} // namespace platform

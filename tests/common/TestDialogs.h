#pragma once

#include "platform/DialogService.h"

#include <QStringList>
#include <deque>

// Answers message boxes from a script and records what was shown.
// Installs itself for its lifetime.
class TestDialogs final : public platform::DialogService {
public:
    struct Shown {
        QString text;
        platform::MsgIcon icon;
        platform::MsgButtons buttons;
    };

    TestDialogs();
    ~TestDialogs() override;

    // Queue answers; when the queue is empty the default answer is used
    // (Cancel, No or Ok, as when the user closes the box).
    void answer(platform::MsgResult result) { m_answers.push_back(result); }

    platform::MsgResult message(const QString &text, platform::MsgIcon icon,
                                platform::MsgButtons buttons, const QString &caption) override;

    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    std::deque<platform::MsgResult> m_answers;
    std::vector<Shown> m_shown;
};

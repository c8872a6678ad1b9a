/*
 * Records each message in m_shown before choosing its answer, so shown() and texts() list every
 * box whether the answer came from the queue or from defaultAnswer for its buttons.
 */
#include "tests/common/TestDialogs.h"

using namespace platform;

TestDialogs::TestDialogs() { setDialogs(this); }
TestDialogs::~TestDialogs() { setDialogs(nullptr); }

MsgResult TestDialogs::message(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &)
{
    m_shown.push_back({text, icon, buttons});
    if (!m_answers.empty()) {
        MsgResult r = m_answers.front();
        m_answers.pop_front();
        return r;
    }
    return defaultAnswer(buttons);
}

QStringList TestDialogs::texts() const
{
    QStringList out;
    for (const auto &s : m_shown) out << s.text;
    return out;
}

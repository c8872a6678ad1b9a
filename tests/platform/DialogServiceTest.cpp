/*
 * Checks that messages sent through dialogs() reach the installed TestDialogs: the one queued
 * Retry is used once, then each box gets its buttons' default, Cancel for RetryCancel and No for
 * YesNo.
 */
#include "platform/DialogService.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DialogService, ScriptedAnswersThenDefaults)
{
    TestDialogs d;
    d.answer(MsgResult::Retry);
    EXPECT_EQ(dialogs().message("a", MsgIcon::Error, MsgButtons::RetryCancel), MsgResult::Retry);
    EXPECT_EQ(dialogs().message("b", MsgIcon::Error, MsgButtons::RetryCancel), MsgResult::Cancel);
    EXPECT_EQ(dialogs().message("c", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(d.texts(), QStringList({"a", "b", "c"}));
}

/*
 * Runs ShellExecute against the fake shell and compares both the returned code and the list of
 * addresses that reached the desktop.
 */
#include "platform/core/shell.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellTest, OpenHandsTheAddressToTheDesktopAndNothingElse) {
    CFakePlatform platform;
    struct Case {
        std::u16string_view verb, file, parameters;
        std::intptr_t nExpected;
    };
    const Case cases[] = {
        {u"open", u"https://example.org/velquin", u"", kShellExecuteSuccess},
        {u"", u"https://example.org/other", u"", kShellExecuteSuccess},
        {u"print", u"https://example.org/velquin", u"", SE_ERR_NOASSOC},
        {u"open", u"https://example.org/velquin", u"--flag", SE_ERR_NOASSOC},
        {u"open", u"", u"", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellExecute(nullptr, c.verb, c.file, c.parameters, u"", SW_SHOW), c.nExpected);
    // Just the first two rows get through, in call order: an empty verb counts as open, while the
    // rejected rows leave no trace here.
    EXPECT_EQ(platform.shell.Opened(),
              (std::vector<std::u16string>{u"https://example.org/velquin", u"https://example.org/other"}));

    // A refusal by the desktop replaces the success code, even for the address that opened above.
    platform.shell.RefuseEverything();
    EXPECT_EQ(ShellExecute(nullptr, u"open", u"https://example.org/velquin", u"", u"", SW_SHOW), SE_ERR_ACCESSDENIED);
}

}  // namespace

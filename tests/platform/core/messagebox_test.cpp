/*
 * Checks AfxMessageBox with scripted answers: what the box is asked to show, and which button the
 * caller is told. An answer that is missing or does not fit the buttons becomes the cautious one,
 * and the fake also reports boxes without a script and answers left unused.
 */
#include "platform/core/messagebox.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, ShowsTextWithCaptionAndAnswersFromTheScript) {
    struct Case {
        UINT nType;
        int nScripted;
        int nExpected;
        UINT nShownType;  // what the box was asked to show
    };
    // The cautious answer depends on the buttons: Cancel where there is one, No for a yes/no box,
    // OK for a box with OK alone.
    const Case cases[] = {
        {MB_YESNO, IDYES, IDYES, MB_YESNO},
        {MB_YESNO, IDNO, IDNO, MB_YESNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_OK | MB_ICONERROR, IDOK, IDOK, MB_OK | MB_ICONERROR},
        // Answers that are no button of the box count as the cautious answer.
        {MB_YESNO, IDOK, IDNO, MB_YESNO},
        {MB_YESNOCANCEL, 0, IDCANCEL, MB_YESNOCANCEL},
        {MB_OKCANCEL, IDYES, IDCANCEL, MB_OKCANCEL},
        {MB_OK, IDNO, IDOK, MB_OK},
        // A button set the platform does not have is shown with OK alone.
        {0x0005 | MB_ICONWARNING, IDOK, IDOK, MB_OK | MB_ICONWARNING},
    };
    CFakePlatform platform;
    SetMessageBoxCaption(u"TVelquin");
    for (const Case& c : cases) {
        platform.messageBox.Answer(c.nScripted);
        EXPECT_EQ(AfxMessageBox(u"Can't Edit this Item", c.nType), c.nExpected) << c.nType << " " << c.nScripted;
        // The fake keeps all boxes across the loop, so the latest is at the back.
        const ShownMessageBox& shown = platform.messageBox.Shown().back();
        EXPECT_EQ(shown.text, u"Can't Edit this Item");
        EXPECT_EQ(shown.caption, u"TVelquin");
        EXPECT_EQ(shown.nType, c.nShownType);
    }
    EXPECT_EQ(platform.messageBox.Shown().size(), std::size(cases));
}

TEST(MessageBoxTest, BoxWithoutScriptedAnswerIsReportedAndAnsweredCautiously) {
    CFakePlatform platform;
    platform.messageBox.Answer(IDYES);
    EXPECT_EQ(AfxMessageBox(u"first", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(u"Sorry, unable to save file", MB_YESNO), IDNO);
    // A box without an answer is still recorded as shown, next to its report as unexpected.
    EXPECT_EQ(platform.messageBox.ShownTexts(), (std::vector<std::string>{"first", "Sorry, unable to save file"}));
    const std::vector<std::string> unexpected = platform.messageBox.TakeUnexpected();
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_NE(unexpected[0].find("Sorry, unable to save file"), std::string::npos);
}

TEST(MessageBoxTest, UnusedScriptedAnswerIsAProblem) {
    CFakePlatform platform;
    platform.messageBox.Answer(IDYES);
    // One answer is queued and no box has used it yet; the call below uses it up and the problem
    // goes away.
    EXPECT_EQ(platform.Problems().size(), 1u);
    AfxMessageBox(u"uses it", MB_YESNO);
    EXPECT_TRUE(platform.Problems().empty());
}

}  // namespace

/*
 * Runs file dialogs against scripted answers and checks both the path handed back and the request
 * the dialog made. The answers are queued first and each DoModal uses up one, in order; a separate
 * test covers how the filter string is split.
 */
#include "platform/core/filedialog.h"
#include "platform/core/messagebox.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogTest, AnswersFromTheScriptWithTheRequestRecorded) {
    CFakePlatform platform;
    platform.fileDialog.ChoosePath(u"/home/u/doc");
    platform.fileDialog.ChoosePath(u"/home/u/notes.v1/data.xml");
    platform.fileDialog.Cancel();
    platform.fileDialog.ChoosePath(u"");

    CFileDialog save(FALSE, u"xml", u"Untitled", OFN_OVERWRITEPROMPT, u"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), u"/home/u/doc.xml") << "the default extension is added to a bare name";
    EXPECT_EQ(save.GetFileName(), u"doc.xml");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), u"/home/u/notes.v1/data.xml") << "a name with an extension stays";
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // The path of the previous successful run must not survive a cancel, or a caller could save to
    // a stale name.
    EXPECT_TRUE(save.GetPathName().empty());
    EXPECT_EQ(save.DoModal(), IDCANCEL) << "an empty path is no choice";

    ASSERT_EQ(platform.fileDialog.Requests().size(), 4u);
    const FileDialogRequest& request = platform.fileDialog.Requests()[0];
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.initialFileName, u"Untitled");
    EXPECT_EQ(request.dwFlags, OFN_OVERWRITEPROMPT);
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, u"XML Files (*.xml)");
    EXPECT_EQ(request.filters[1].patterns, u"*.*");
}

TEST(FileDialogTest, FilterEntriesWithoutPatternsAreDropped) {
    EXPECT_TRUE(ParseFileFilter(u"").empty());
    EXPECT_TRUE(ParseFileFilter(u"Only a name").empty());
    // The empty pattern after "Broken" drops that entry without ending the parse, so "Text" is
    // still found. Patterns joined by semicolons stay one string.
    const std::vector<FileFilter> filters = ParseFileFilter(u"Broken||Text|*.txt;*.text");
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].patterns, u"*.txt;*.text");
}

}  // namespace

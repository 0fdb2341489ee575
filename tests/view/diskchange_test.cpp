// Another program changes the file of an open document: the document notices when the watch
// reports, when a window comes to the front and at the save, offers to reload a document without
// unsaved edits, keeps the edits of one that has some, and never overwrites the other program's
// change without asking.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/viewcommands.h"

#include <filesystem>
#include <fstream>

namespace {

// The names tell whose content is where: "r" is the document as opened, "mine" the edit made in
// the window, and "other" what the other program wrote. The root label and the file can so be
// checked independently of each other.
constexpr char kDocument[] = "<r><a/><b/></r>";
constexpr char kReload[] = "d.xml was changed by another program. Reload it?";
constexpr char kEditsKept[] =
    "d.xml was changed by another program. The unsaved edits stay in their windows; a save asks before it "
    "overwrites the file.";
constexpr char kRemoved[] =
    "d.xml was removed by another program. Its windows keep the document: save it to write the file again.";
constexpr char kOverwrite[] =
    "d.xml was changed by another program since it was opened. Overwrite it with this window's tree?";
// The closing line break matters beyond the text: Cut takes it as the sign that more words may
// follow, and then compares only the beginning of the message.
constexpr char kCannotOpen[] = "Sorry, unable to open file\n\nd.xml\n";

enum class EChange { Rewritten, Replaced, Truncated, Removed };

// What another program does to the file. The time of last change moves on by seconds, as it would
// between a person's actions, whatever the resolution of the file system's clock.
void ChangeFile(const std::filesystem::path& file, EChange change) {
    // The time is read before anything is changed, because a removed file has none left and a
    // rewritten one already has a new one.
    const auto later = std::filesystem::last_write_time(file) + std::chrono::seconds(5);
    switch (change) {
        case EChange::Rewritten:
            // The stream is a temporary that closes at the end of the statement. The content is
            // therefore on disk before the time is set below, and no late write can move the time
            // again.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << "<other/>";
            break;
        case EChange::Replaced: {
            // The new file lies in the same folder, so the rename can put it in the old one's
            // place in one step, with no moment at which the name is missing.
            const std::filesystem::path temporary = file.string() + ".new";
            std::ofstream(temporary, std::ios::binary) << "<other/>";
            // A rename keeps the time of the file it moves, so the time is set here and this
            // branch returns without reaching the last line.
            std::filesystem::last_write_time(temporary, later);
            std::filesystem::rename(temporary, file);
            return;
        }
        case EChange::Truncated:
            std::filesystem::resize_file(file, 0);
            break;
        case EChange::Removed:
            std::filesystem::remove(file);
            // Setting the time of a file that is gone would throw, so this branch returns early
            // too.
            return;
    }
    std::filesystem::last_write_time(file, later);
}

}  // namespace

class DiskChangeTest : public ViewTest {
protected:
    std::filesystem::path File() const { return m_folder / "d.xml"; }
    std::string Root() const { return Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())); }
    // The new label is typed as a person would type it, so it counts as an ordinary edit: the
    // document becomes modified, which is what the cases with unsaved edits rely on.
    void RenameRoot(const std::u16string& label) {
        Select(Tree().GetRootItem());
        Key(VK_F2);
        TypeAndConfirm(label);
    }
    // Every message since the last call, each cut to the length of its expected text: a load's
    // failure ends in the model's own words.
    static std::vector<std::string> Cut(std::vector<std::string> messages, const std::vector<std::string>& expected) {
        // The loop ends with the shorter list and drops nothing, so a missing or surplus message
        // still makes the comparison fail.
        for (std::size_t i = 0; i < messages.size() && i < expected.size(); ++i) {
            if (expected[i].ends_with('\n')) messages[i] = messages[i].substr(0, expected[i].size());
        }
        return messages;
    }
};

TEST_F(DiskChangeTest, EachChangeOnDiskIsToldOnceAndTheSaveAsksBeforeOverwritingIt) {
    struct Case {
        const char* name;
        EChange change;
        bool bEdited;    // the window renamed its document element "mine" first
        bool bReported;  // the watch reports the change (twice; the second time asks nothing)
        std::vector<int> noticeAnswers;
        std::vector<std::string> noticeMessages;
        // A removed file counts as an unsaved change even without edits, since the window then
        // holds the only copy. A refused reload does not set the flag.
        bool bModifiedAfterNotice;
        std::vector<int> saveAnswers;
        std::vector<std::string> saveMessages;
        const char* pszRootAfter;
        const char* pszFileAfter;
        bool bModifiedAfter;
    };
    // Declining the reload does not settle the matter: the save still asks before it overwrites. A
    // truncated file takes two answers, Yes to the reload and OK to its failure, after which the
    // tree still has "r" and can be written back. A removed file leaves nothing to overwrite, so
    // its save asks nothing.
    const Case cases[] = {
        {"rewritten, reloaded",
         EChange::Rewritten,
         false,
         true,
         {IDYES},
         {kReload},
         false,
         {},
         {},
         "other",
         "<other/>",
         false},
        {"replaced, kept, the save refused",
         EChange::Replaced,
         false,
         true,
         {IDNO},
         {kReload},
         false,
         {IDNO},
         {kOverwrite},
         "r",
         "<other/>",
         false},
        {"replaced, kept, overwritten",
         EChange::Replaced,
         false,
         true,
         {IDNO},
         {kReload},
         false,
         {IDYES},
         {kOverwrite},
         "r",
         kDocument,
         false},
        {"rewritten under edits, the save refused",
         EChange::Rewritten,
         true,
         true,
         {IDOK},
         {kEditsKept},
         true,
         {IDNO},
         {kOverwrite},
         "mine",
         "<other/>",
         true},
        {"rewritten under edits, overwritten",
         EChange::Rewritten,
         true,
         true,
         {IDOK},
         {kEditsKept},
         true,
         {IDYES},
         {kOverwrite},
         "mine",
         "<mine><a/><b/></mine>",
         false},
        {"truncated, the reload fails and keeps the tree",
         EChange::Truncated,
         false,
         true,
         {IDYES, IDOK},
         {kReload, kCannotOpen},
         false,
         {IDYES},
         {kOverwrite},
         "r",
         kDocument,
         false},
        {"removed, saved again",
         EChange::Removed,
         false,
         true,
         {IDOK},
         {kRemoved},
         true,
         {},
         {},
         "r",
         kDocument,
         false},
        {"unreported, found at the save",
         EChange::Rewritten,
         true,
         false,
         {},
         {},
         true,
         {IDNO},
         {kOverwrite},
         "mine",
         "<other/>",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kDocument, "d.xml"), nullptr);
        if (c.bEdited) RenameRoot(u"mine");
        TakeMessages();
        ChangeFile(File(), c.change);
        // The boxes appear while the change is being reported, so the answers are queued first.
        // They are enough for one notice only, as the second report must stay silent.
        for (int nAnswer : c.noticeAnswers) m_platform.messageBox.Answer(nAnswer);
        if (c.bReported) {
            m_platform.fileWatch.ReportChange(PathIn("d.xml"));
            m_platform.fileWatch.ReportChange(PathIn("d.xml"));
        }
        EXPECT_EQ(Cut(TakeMessages(), c.noticeMessages), c.noticeMessages);
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.bModifiedAfterNotice);

        // These are queued only after the messages of the notice have been taken, which keeps the
        // two lists apart. In the unreported case the save is the first to notice the change.
        for (int nAnswer : c.saveAnswers) m_platform.messageBox.Answer(nAnswer);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TakeMessages(), c.saveMessages);
        EXPECT_EQ(Root(), c.pszRootAfter);
        EXPECT_EQ(FileXml(PathIn("d.xml")), c.pszFileAfter);
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.bModifiedAfter);
        // Closing through the document itself does not ask about unsaved edits, which some cases
        // still have at this point. The idle call then lets the application finish its pending
        // work before the next open.
        Doc()->OnCloseDocument();
        m_pApp->OnIdle(0);
    }
}

TEST_F(DiskChangeTest, AWindowComingToTheFrontNoticesAChangeTheWatchMissed) {
    ASSERT_NE(Open(kDocument, "d.xml"), nullptr);
    ChangeFile(File(), EChange::Replaced);
    m_platform.messageBox.Answer(IDYES);
    // Passing the same view twice is how MFC tells a view that its frame window has become active
    // again. No change is reported in this test before this call, so the activation alone has to
    // find it.
    View().OnActivateView(TRUE, &View(), &View());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kReload});
    EXPECT_EQ(Root(), "other");
    // The document's own save is no change of another program's.
    RenameRoot(u"mine");
    // The save gives the file a new content and time, so the document must take these as its own.
    // Otherwise the report and the activation below would each offer a reload.
    Command(ID_FILE_SAVE);
    m_platform.fileWatch.ReportChange(PathIn("d.xml"));
    View().OnActivateView(TRUE, &View(), &View());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DiskChangeTest, ReloadAsksAboutUnsavedEditsAndKeepsExpansionAndCaret) {
    ASSERT_NE(Open(kDocument, "d.xml"), nullptr);
    // The document asks for its file to be watched as soon as it is open, and for no other.
    ASSERT_EQ(m_platform.fileWatch.Watched(), std::vector<std::u16string>{PathIn("d.xml")});
    Tree().Expand(Tree().GetRootItem(), TVE_EXPAND);
    const HTREEITEM hKids = Tree().GetNextSiblingItem(Tree().GetChildItem(Tree().GetRootItem()));
    Tree().Expand(hKids, TVE_EXPAND);
    Select(Item("b"));
    Key(VK_F2);
    TypeAndConfirm(u"mine");
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "<r><a/><b/><c/></r>";
    // The time is moved on by five seconds so that the change shows even where the file system's
    // clock is coarse. The watch is not told; the reload below comes from the command alone.
    std::filesystem::last_write_time(File(), std::filesystem::last_write_time(File()) + std::chrono::seconds(5));

    // No keeps the edits.
    m_platform.messageBox.Answer(IDNO);
    Command(ID_FILE_RELOAD);
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{"Discard the unsaved edits in d.xml and reload it from the file?"});
    EXPECT_NE(Item("mine"), nullptr);
    EXPECT_TRUE(Doc()->IsModified());

    // Yes reads the file again in the same window, expanded as it was, the caret in its place.
    CTVelquinView* pView = &View();
    m_platform.messageBox.Answer(IDYES);
    Command(ID_FILE_RELOAD);
    TakeMessages();
    // Only the addresses are compared: the reload has to fill the existing view again and not open
    // a new one in its place.
    EXPECT_EQ(&View(), pView);
    EXPECT_EQ(Dump(),
              "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n      Child Nodes ...\n"
              "    b\n      Attributes\n      Child Nodes ...\n    c\n      Attributes\n      Child Nodes ...\n");
    EXPECT_TRUE(Tree().GetItemState(Tree().GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
    // The label "mine" is gone with the edit, so the caret cannot be restored by name. It goes to
    // the item at the same position, the second child, which the file calls b.
    EXPECT_EQ(Tree().GetSelectedItem(), Item("b")) << "the renamed item stands at its place";
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Tree().CanUndo()) << "the edits went with the old tree";

    // Without edits nothing is asked.
    Command(ID_FILE_RELOAD);
    EXPECT_TRUE(TakeMessages().empty());
}

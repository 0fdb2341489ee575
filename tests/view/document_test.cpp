// The document: its parser from the application, New, Open and Save on the model, the three
// failure messages and the modified flag.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "tests/support/fullfilesystemchild.h"
#include "tests/support/unprivilegedchild.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using Messages = std::vector<std::string>;

// There is no application object here, just the fake platform and a bare document. The parser
// comes back null, and both New and Save return false without a message box, since a document that
// has no model has nothing to report about a file.
TEST(DocumentWithoutApplication, HasNoParserAndFailsQuietly) {
    CFakePlatform platform;
    CTVelquinDoc doc;
    EXPECT_EQ(doc.GetParser(), nullptr);
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_FALSE(doc.OnSaveDocument(u"/nonexistent/x.xml"));
    EXPECT_TRUE(platform.messageBox.Shown().empty());
}

namespace {

// Start tags nested depth deep.
std::string OpenTags(int depth) {
    std::string xml;
    // No end tags are written, so a depth of 2 gives "<e><e>". The text is therefore never
    // well-formed, and the too-deep case below passes only if the depth limit is reported before
    // the missing end tags.
    for (int i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    return xml;
}

}  // namespace

TEST_F(ViewTest, FilesTheModelCannotLoadAreReportedAndDiscarded) {
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    // The expected text is a fixed first line, a blank line, the file name and the reason. Columns
    // count from 1: in "<a><b></a>" column 9 is the name in the end tag, and the 21 characters of
    // the lone declaration put column 22 just past its end. The 5000 nested tags exceed the limit
    // of 4,096.
    const Case cases[] = {
        {"empty file", "", "Sorry, unable to open file\n\ndoc.xml\nfile is empty"},
        {"not well-formed", "<a><b></a>",
         "Sorry, unable to open file\n\ndoc.xml\nline 1, column 9: expected end of tag 'b'"},
        {"no element", "<?xml version='1.0'?>",
         "Sorry, unable to open file\n\ndoc.xml\nline 1, column 22: invalid document structure"},
        {"too deep", OpenTags(5000), "Sorry, unable to open file\n\ndoc.xml\nnesting deeper than 4,096 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is queued first because the box is shown, and has to be answered, inside the
        // Open call.
        m_platform.messageBox.Answer(IDOK);
        EXPECT_EQ(Open(c.content), nullptr);
        // Comparing the whole list also rules out a second message, such as one from the framework
        // after the document's own.
        EXPECT_EQ(TakeMessages(), Messages{c.message});
        // A failed load must not leave a half-made document open.
        EXPECT_TRUE(Documents().empty());
    }
}

TEST_F(ViewTest, AMissingFileGetsTheFrameworksOwnMessage) {
    m_platform.messageBox.Answer(IDOK);
    // The path goes straight to the application: Open takes content to load, while this test needs
    // a path with no file behind it.
    EXPECT_EQ(m_pApp->OpenDocumentFile(PathIn("missing.xml")), nullptr);
    const Messages messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0], "Sorry, unable to open file");
    EXPECT_TRUE(Documents().empty());
}

TEST_F(ViewTest, ANewDocumentWithoutRootCannotBeSavedAndCreatesNoFile) {
    CTVelquinDoc* pDoc = New();
    ASSERT_NE(pDoc, nullptr);
    m_platform.messageBox.Answer(IDOK);
    // Raised by hand so that the last check can tell a flag kept through the failure from one that
    // was never set.
    pDoc->SetModifiedFlag(TRUE);
    // The save is called directly with a path, so no file dialog takes part and the missing root
    // is the one obstacle.
    EXPECT_FALSE(pDoc->OnSaveDocument(PathIn("new.xml")));
    EXPECT_EQ(TakeMessages(), Messages{"Sorry, unable to save file\n\n" + (m_folder / "new.xml").string() +
                                       "\nthe document has no root element"});
    EXPECT_FALSE(std::filesystem::exists(m_folder / "new.xml"));
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(ViewTest, ASaveToAnUnwritablePlaceFailsAndKeepsTheFileAndTheFlag) {
    ASSERT_NE(Open("<a/>"), nullptr);
    // The rename makes the tree differ from the file, so finding "<a/>" in doc.xml at the end
    // shows that the failed save did not write there.
    Tree().SetItemText(Tree().GetRootItem(), u"b");
    Doc()->SetModifiedFlag(TRUE);
    // A folder stands where the file should go. This fails for root as well, so the test needs no
    // change of user.
    std::filesystem::create_directory(m_folder / "folder");
    m_platform.fileDialog.ChoosePath(PathIn("folder"));
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(TakeMessages(),
              Messages{"Sorry, unable to save file\n\n" + (m_folder / "folder").string() + "\nnot a regular file"});
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(FileXml(PathIn("doc.xml")), "<a/>");
}

// Save As starts in the document's folder, under its name.
TEST_F(ViewTest, SaveAsStartsInTheDocumentsFolder) {
    ASSERT_NE(Open("<a/>", "here.xml"), nullptr);
    // Cancelling ends the command without a save, but the request has been recorded by then and
    // can be examined.
    m_platform.fileDialog.Cancel();
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_platform.fileDialog.Requests().size(), 1u);
    EXPECT_EQ(m_platform.fileDialog.Requests()[0].initialFileName, PathIn("here.xml"));
}

// Saved as an unprivileged user: Save of a file the user may not write says why before it offers
// Save As there.
TEST_F(ViewTest, SaveOfAReadOnlyFileSaysWhyThenOffersSaveAsInItsFolder) {
    const std::optional<TUnprivilegedUser> user = UnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "running as root without a user nobody to save as: root passes every permission check";
    }
    ASSERT_NE(Open("<a/>", "fonts.conf"), nullptr);
    Tree().SetItemText(Tree().GetRootItem(), u"b");
    Doc()->SetModifiedFlag(TRUE);
    const std::filesystem::path file = m_folder / "fonts.conf";
    // Root hands the file over, so that the user who saves is its owner and mode 0444 alone denies
    // the write. Without root the file already belongs to the user running the tests.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), user->uid, user->gid), 0);
    }
    ::chmod(file.c_str(), 0444);
    // The save runs in a forked child whose changes to the document and the fakes stay in its own
    // memory. The answers are therefore queued inside the lambda, and the findings come back as
    // bits of the result.
    const int outcome = RunAs(*user, [&] {
        m_platform.messageBox.Answer(IDOK);
        m_platform.fileDialog.Cancel();
        Command(ID_FILE_SAVE);
        const bool bToldWhy = TakeMessages() == Messages{"fonts.conf is read-only: save it under another name."};
        const bool bAskedThere = m_platform.fileDialog.Requests().size() == 1 &&
                                 m_platform.fileDialog.Requests()[0].initialFileName == PathIn("fonts.conf");
        // Each failed check sets its own bit: 1 for the message, 2 for the dialog, 3 for both.
        return (bToldWhy ? 0 : 1) | (bAskedThere ? 0 : 2);
    });
    // Tested before the expectation, so that a system that forbids the change of user gives a skip
    // and not a failure.
    if (outcome == kCannotTakeOnUser) {
        GTEST_SKIP() << "the tests run as root but cannot become nobody to save unprivileged";
    }
    EXPECT_EQ(outcome, 0) << "1: other messages, 2: no Save As in the file's folder";
    EXPECT_EQ(FileXml(PathIn("fonts.conf")), "<a/>");
    // The parent's document is still marked modified, and clearing the flag lets it close without
    // a question.
    Doc()->SetModifiedFlag(FALSE);
}

// Saved as an unprivileged user (in a forked child): a file the user may not write is refused
// with the usual message, whatever its folder allows, and the document stays modified; a
// writable file in a folder the user may not write is saved.
TEST_F(ViewTest, SavesFollowTheUsersPermissionsOnTheFileNotOnItsFolder) {
    const std::optional<TUnprivilegedUser> user = UnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "running as root without a user nobody to save as: root passes every permission check";
    }
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        Messages messages;
        bool modifiedAfter;
        const char* xmlAfter;
    };
    // The second case denies new entries in the folder, so a save that needed a temporary file
    // beside the target would fail there. The file itself is writable and must end up as "<b/>".
    const Case cases[] = {
        {"read-only file",
         0444,
         0755,
         {"Sorry, unable to save file\n\n" + (m_folder / "doc.xml").string() + "\nread-only file"},
         true,
         "<a/>"},
        {"read-only folder", 0644, 0555, {}, false, "<b/>"},
    };
    ::chmod(m_folder.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<a/>"), nullptr);
        Tree().SetItemText(Tree().GetRootItem(), u"b");
        Doc()->SetModifiedFlag(TRUE);
        const std::filesystem::path file = m_folder / "doc.xml";
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), user->uid, user->gid), 0);
        }
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(m_folder.c_str(), c.folderMode);
        const int outcome = RunAs(*user, [&] {
            // One answer for each expected message: one in the first case, none in the second.
            for (std::size_t i = 0; i < c.messages.size(); ++i) {
                m_platform.messageBox.Answer(IDOK);
            }
            // Save As onto the file itself: the framework's Save would ask for another name for a
            // file it may not write.
            m_platform.fileDialog.ChoosePath(PathIn("doc.xml"));
            Command(ID_FILE_SAVE_AS);
            // The flag has to be read here, in the child, because a successful save clears it only
            // in the child's copy.
            return (TakeMessages() == c.messages ? 0 : 1) | (Doc()->IsModified() == c.modifiedAfter ? 0 : 2);
        });
        ::chmod(m_folder.c_str(), 0755);
        if (outcome == kCannotTakeOnUser) {
            GTEST_SKIP() << "the tests run as root but cannot become nobody to save unprivileged";
        }
        EXPECT_EQ(outcome, 0) << "1: other messages, 2: other modified flag";
        // Unlike the flag, the file on disk is shared, so the parent sees what the child wrote.
        EXPECT_EQ(FileXml(PathIn("doc.xml")), c.xmlAfter);
        Doc()->SetModifiedFlag(FALSE);
        // The document is closed and its file removed so that the next case can create doc.xml
        // afresh; the read-only one left behind could not be overwritten by an ordinary user.
        Doc()->OnCloseDocument();
        std::filesystem::remove(file);
    }
}

// A save that fails for want of permission or of room says which under the first line, as the user
// sees it; the document stays modified and nothing is left where the save went. Each save runs in
// a forked child: as an unprivileged user (root passes every permission check), with a limit on
// the size of its files, or with a small file system of its own.
TEST_F(ViewTest, AFailedSaveSaysWhetherPermissionOrRoomWasWanting) {
    // A missing user does not skip the whole test, since the case with a small file system does
    // not need one.
    const std::optional<TUnprivilegedUser> user = UnprivilegedUser();
    using Runner = std::function<int(const std::filesystem::path& folder, const std::function<int()>& save)>;
    const auto asUser = [&](std::optional<rlim_t> limitBytes) -> Runner {
        return [&user, limitBytes](const std::filesystem::path&, const std::function<int()>& save) {
            // With no user to become, the runner gives the same result as a failed change of user,
            // and the loop counts both as left out.
            return user ? RunAs(*user, save, limitBytes) : kCannotTakeOnUser;
        };
    };
    struct Case {
        const char* name;
        mode_t folderMode;
        Runner run;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder the user may not write", 0555, asUser(std::nullopt), "permission denied"},
        {"a limit on the size of files", 0755, asUser(4096), "file too large"},
        {"a full file system", 0755,
         [](const std::filesystem::path& folder, const std::function<int()>& save) {
             return RunOnSmallFileSystem(folder, 16384, save);
         },
         "no space left on device"},
    };
    // The text comes to 40,007 bytes, more than either the 4096 or the 16384 given to the runners.
    // One document serves all the cases, because each save changes only the child's copy of it.
    ASSERT_NE(Open("<a>" + std::string(40000, 'x') + "</a>"), nullptr);
    Doc()->SetModifiedFlag(TRUE);
    int leftOut = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = m_folder / c.name;
        std::filesystem::create_directory(folder);
        // The user owns the folder, so its mode decides: 0555 refuses the new file, while 0755
        // lets the save get as far as running out of room.
        if (user && ::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), user->uid, user->gid), 0);
        }
        ::chmod(folder.c_str(), c.folderMode);
        const int outcome = c.run(folder, [&] {
            m_platform.messageBox.Answer(IDOK);
            m_platform.fileDialog.ChoosePath(PathIn(std::string(c.name) + "/doc.xml"));
            Command(ID_FILE_SAVE_AS);
            const Messages expected{"Sorry, unable to save file\n\n" + (folder / "doc.xml").string() + "\n" +
                                    std::string(c.reason)};
            return (TakeMessages() == expected ? 0 : 1) | (Doc()->IsModified() ? 0 : 2);
        });
        ::chmod(folder.c_str(), 0755);
        // A case that cannot run here is counted and passed over, so the remaining ones are still
        // checked before the test reports a skip.
        if (outcome == kCannotTakeOnUser || outcome == kCannotMountSmallFileSystem) {
            ++leftOut;
            continue;
        }
        EXPECT_EQ(outcome, 0) << "1: other messages, 2: the document no longer modified";
        // Neither a partly written target nor a temporary file may remain.
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    if (leftOut > 0) {
        GTEST_SKIP() << leftOut << " cases need a user to save as who is not root, or the right to mount";
    }
}

TEST_F(ViewTest, ASuccessfulSaveClearsTheFlagSoClosingAsksNothing) {
    ASSERT_NE(Open("<a/>"), nullptr);
    Tree().SetItemText(Tree().GetRootItem(), u"b");
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());
    // The bytes are compared exactly, so an added declaration or line end would fail the test.
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), "<b/>") << "in the form the file was read in";
    // No answer is queued for the close, and a question about saving would show up in the messages
    // below.
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ViewTest, EachDocumentHasItsOwnModel) {
    CTVelquinDoc* pFirst = Open("<a/>", "a.xml");
    CTVelquinDoc* pSecond = Open("<b/>", "b.xml");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst->GetParser(), pSecond->GetParser());
    Command(ID_FILE_CLOSE);  // the active one: b.xml
    ASSERT_EQ(Documents().size(), 1u);
    // Closing the second document must leave the first one's model intact and readable, which a
    // shared model would not ensure.
    EXPECT_EQ(ModelXml(*pFirst->GetParser()), "<a/>");
}

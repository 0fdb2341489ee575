// The command line of the editor: file names open in windows of their own, in order, the files
// that cannot be opened are reported together in one message and leave the others open, and
// "--help", "--version" and unknown options are answered without starting the editor.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

#include <filesystem>
#include <sstream>

namespace {

// One row: the arguments and what the start-up should leave behind. Rows with bStarts false are
// checked for exit code, streams and message count, and for having no main window; titles are
// compared only after a start.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> vecArgs;  // "@x" stands for the file x of the test's folder
    bool bStarts;
    int nExitCode;
    std::vector<std::string> vecWindowTitles;
    std::size_t nMessages;  // one message for all the files that cannot be opened
    std::string out;
    std::string errFirstLine;
};

// Serves twice: as the first output line of --help, and as text that must appear in the error
// output when the exit code is 2.
const char kUsageFirstLine[] = "usage: tvelquin [--help] [--version] [FILE...]";

// SeveralBadFiles puts a missing file, a folder and malformed XML around one good file and still
// expects a single message and the window a.xml. UnknownOption names a good file first, so a later
// bad option must still prevent the start.
const CommandLineCase kCases[] = {
    {"NoArguments", {}, true, 0, {}, 0, "", ""},
    {"TwoFiles", {"@b.xml", "@a.xml"}, true, 0, {"b.xml", "a.xml"}, 0, "", ""},
    {"MissingFileAmongGoodOnes", {"@a.xml", "@missing.xml", "@b.xml"}, true, 0, {"a.xml", "b.xml"}, 1, "", ""},
    {"SeveralBadFiles", {"@missing.xml", "@a.xml", "@folder", "@broken.xml"}, true, 0, {"a.xml"}, 1, "", ""},
    {"Help", {"--help"}, false, 0, {}, 0, kUsageFirstLine, ""},
    {"Version", {"--version"}, false, 0, {}, 0, "tvelquin 1.0.0.1", ""},
    {"VersionBeforeFiles", {"--version", "@a.xml"}, false, 0, {}, 0, "tvelquin 1.0.0.1", ""},
    {"UnknownOption", {"@a.xml", "--frobnicate"}, false, 2, {}, 0, "", "tvelquin: unknown option '--frobnicate'"},
    {"UnknownShortOption", {"-x"}, false, 2, {}, 0, "", "tvelquin: unknown option '-x'"},
};

// Without a newline find gives npos and the whole text is kept, so empty output equals an empty
// expectation.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class CommandLineTest : public AppTest, public ::testing::WithParamInterface<CommandLineCase> {
protected:
    std::vector<std::u16string> Arguments(const std::vector<std::string>& vecArgs) const {
        std::vector<std::u16string> vecResult;
        for (const std::string& arg : vecArgs) {
            // "@b.xml" becomes that file's path in the test's folder; other arguments are widened
            // char by char, which suits ASCII only.
            vecResult.push_back(arg.starts_with('@') ? PathIn(arg.substr(1)) : std::u16string(arg.begin(), arg.end()));
        }
        return vecResult;
    }

    std::vector<std::string> WindowTitles() const {
        std::vector<std::string> vecTitles;
        for (CMDIChildWnd* pChild : Children()) vecTitles.push_back(Utf8ReplacingInvalid(pChild->GetWindowText()));
        return vecTitles;
    }
};

TEST_P(CommandLineTest, OpensOrAnswersAsTheTableSays) {
    const CommandLineCase& c = GetParam();
    MakeFile("a.xml", "<a/>");
    MakeFile("b.xml", "<b><c/></b>");
    MakeFile("broken.xml", "<a><b></a>");
    std::filesystem::create_directory(m_folder / "folder");
    std::ostringstream out;
    std::ostringstream err;
    // Start is not used here, because it asserts that the start-up succeeds and leaves no room to
    // set the output streams before InitInstance.
    m_pApp = std::make_unique<CTVelquinApp>();
    m_pApp->SetOutputStreams(out, err);
    m_pApp->SetCommandLine(Arguments(c.vecArgs));
    // Queued beforehand, since the test cannot step in while a message box is up.
    for (std::size_t i = 0; i < c.nMessages; ++i) m_platform.messageBox.Answer(IDOK);

    EXPECT_EQ(m_pApp->InitInstance() != FALSE, c.bStarts);
    m_pApp->OnIdle(0);

    EXPECT_EQ(m_pApp->GetExitCode(), c.nExitCode);
    EXPECT_EQ(FirstLine(out.str()), c.out);
    EXPECT_EQ(FirstLine(err.str()), c.errFirstLine);
    if (c.nExitCode == 2) {
        EXPECT_NE(err.str().find(kUsageFirstLine), std::string::npos) << "the usage follows the error";
    }
    EXPECT_EQ(m_platform.messageBox.Shown().size(), c.nMessages);
    if (!c.bStarts) {
        EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
        // WindowTitles goes through Main, which needs a main window.
        return;
    }
    EXPECT_EQ(WindowTitles(), c.vecWindowTitles);
    EXPECT_EQ(Documents().size(), c.vecWindowTitles.size());
}

// The one message names each file as the command line gave it, with its reason, in order.
TEST_F(AppTest, FilesOfTheCommandLineThatCannotBeOpenedAreListedInOneMessage) {
    MakeFile("broken.xml", "<a><b></a>");
    std::filesystem::create_directory(m_folder / "folder");
    m_platform.messageBox.Answer(IDOK);
    Start({PathIn("missing.xml"), PathIn("folder"), PathIn("broken.xml")});
    m_pApp->OnIdle(0);
    ASSERT_EQ(m_platform.messageBox.Shown().size(), 1u);
    const std::string text = Utf8ReplacingInvalid(m_platform.messageBox.Shown()[0].text);
    const std::string folder = m_folder.string() + "/";
    // The 12 is the length of "broken.xml: ", so the comparison stops before the parser's own
    // wording. If the name is missing, npos + 12 wraps to 11 and the short prefix fails the
    // comparison.
    EXPECT_EQ(text.substr(0, text.find("broken.xml: ") + 12), "These files could not be opened:\n\n" + folder +
                                                                  "missing.xml: no such file\n" + folder +
                                                                  "folder: is a folder\n" + folder + "broken.xml: ");
    EXPECT_NE(text.find("broken.xml: line 1, column "), std::string::npos) << text;
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(m_pApp->GetRecentFileMenuTexts().empty()) << "only files that opened join the list";
}

// The row's name becomes part of the test's name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace

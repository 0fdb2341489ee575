// The command line of the editor: file names open in windows of their own, in order, a file that
// cannot be opened is reported and leaves the others open, and "--help", "--version" and unknown
// options are answered without starting the editor.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

#include <sstream>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> vecArgs;  // "@x" stands for the file x of the test's folder
    bool bStarts;
    int nExitCode;
    std::vector<std::string> vecWindowTitles;
    std::size_t nMessages;  // the usual message of a file that cannot be opened, one per file
    std::string out;
    std::string errFirstLine;
};

const char kUsageFirstLine[] = "usage: tvelquin [--help] [--version] [FILE...]";

const CommandLineCase kCases[] = {
    {"NoArguments", {}, true, 0, {}, 0, "", ""},
    {"TwoFiles", {"@b.xml", "@a.xml"}, true, 0, {"b.xml", "a.xml"}, 0, "", ""},
    {"MissingFileAmongGoodOnes", {"@a.xml", "@missing.xml", "@b.xml"}, true, 0, {"a.xml", "b.xml"}, 1, "", ""},
    {"Help", {"--help"}, false, 0, {}, 0, kUsageFirstLine, ""},
    {"Version", {"--version"}, false, 0, {}, 0, "tvelquin 1.0.0.1", ""},
    {"VersionBeforeFiles", {"--version", "@a.xml"}, false, 0, {}, 0, "tvelquin 1.0.0.1", ""},
    {"UnknownOption", {"@a.xml", "--frobnicate"}, false, 2, {}, 0, "", "tvelquin: unknown option '--frobnicate'"},
    {"UnknownShortOption", {"-x"}, false, 2, {}, 0, "", "tvelquin: unknown option '-x'"},
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class CommandLineTest : public AppTest, public ::testing::WithParamInterface<CommandLineCase> {
protected:
    std::vector<std::u16string> Arguments(const std::vector<std::string>& vecArgs) const {
        std::vector<std::u16string> vecResult;
        for (const std::string& arg : vecArgs) {
            vecResult.push_back(arg.starts_with('@') ? PathIn(arg.substr(1)) : std::u16string(arg.begin(), arg.end()));
        }
        return vecResult;
    }

    std::vector<std::string> WindowTitles() const {
        std::vector<std::string> vecTitles;
        for (CMDIChildWnd* pChild : Children()) vecTitles.push_back(ToUtf8(pChild->GetWindowText()));
        return vecTitles;
    }
};

TEST_P(CommandLineTest, OpensOrAnswersAsTheTableSays) {
    const CommandLineCase& c = GetParam();
    MakeFile("a.xml", "<a/>");
    MakeFile("b.xml", "<b><c/></b>");
    std::ostringstream out;
    std::ostringstream err;
    m_pApp = std::make_unique<CTVelquinApp>();
    m_pApp->SetOutputStreams(out, err);
    m_pApp->SetCommandLine(Arguments(c.vecArgs));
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
        return;
    }
    EXPECT_EQ(WindowTitles(), c.vecWindowTitles);
    EXPECT_EQ(Documents().size(), c.vecWindowTitles.size());
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace

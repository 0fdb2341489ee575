// Saving over files of every kind as an unprivileged user: permissions, links and owners are
// kept, refused saves and failed writes leave every name with its old bytes, and no temporary
// file stays behind, even when the saving process is killed.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/safefilewriter.h"
#include "model/saveleftovers.h"
#include "modeltestsupport.h"
#include "tests/support/unprivilegedchild.h"

namespace fs = std::filesystem;

namespace {

constexpr rlim_t kFullDiskBytes = 4096;

enum class TWho { User, Root };
// What the case folder holds besides target.xml, and which name is saved to.
enum class TExtra { None, HardLink, SymbolicLink, NoTarget, MissingFolder };

struct TSaveCase {
    const char* kind;
    mode_t folderMode;
    mode_t fileMode;
    TWho owner;
    TWho group;
    TExtra extra;
    bool fullDisk;
    TXMLResult code;
    const char* bytes;  // of every name of the target afterwards: "old", "new" or "absent"
    const char* listing;
};

// Whether the file system of folder makes unnamed files (O_TMPFILE); where it does not, saves
// name their new file from the start.
bool MakesUnnamedFiles(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

class SaveSafetyTest : public TModelTest {
protected:
    void SetUp() override {
        std::string xml = "<doc>";
        for (int i = 0; i < 200; ++i) {
            xml += "<item n='" + std::to_string(i) + "'>text \xE2\x82\xAC</item>";
        }
        xml += "</doc>";
        WriteFixture("source.xml", xml);
        ASSERT_EQ(m_parser.LoadFile(PathOf("source.xml").c_str()), XML_OK);
        ASSERT_EQ(m_parser.SaveFile(PathOf("reference.xml").c_str()), XML_OK);
        m_newBytes = ReadBytes(m_folder / "reference.xml");
        ASSERT_GT(m_newBytes.size(), kFullDiskBytes);
        ASSERT_LT(m_oldBytes.size(), kFullDiskBytes);
    }

    // Makes the case's folder and files, owned as the case says (root's only when the tests run
    // as root); answers the name to save to.
    fs::path Prepare(const fs::path& folder, const TSaveCase& c, const TUnprivilegedUser& user) const {
        fs::create_directory(folder);
        Own(folder, TWho::User, TWho::User, user);
        const fs::path target = folder / "target.xml";
        fs::path saveTo = target;
        if (c.extra == TExtra::MissingFolder) {
            saveTo = folder / "missing" / "target.xml";
        }
        if (c.extra != TExtra::NoTarget && c.extra != TExtra::MissingFolder) {
            std::ofstream(target, std::ios::binary) << m_oldBytes;
            Own(target, c.owner, c.group, user);
            ::chmod(target.c_str(), c.fileMode);
        }
        if (c.extra == TExtra::HardLink) {
            fs::create_hard_link(target, folder / "other.xml");
        }
        if (c.extra == TExtra::SymbolicLink) {
            fs::create_symlink("target.xml", folder / "link.xml");
            saveTo = folder / "link.xml";
        }
        ::chmod(folder.c_str(), c.folderMode);
        return saveTo;
    }

    static void Own(const fs::path& path, TWho owner, TWho group, const TUnprivilegedUser& user) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), owner == TWho::Root ? 0 : user.uid, group == TWho::Root ? 0 : user.gid), 0);
        }
    }

    // Which content a file holds, in a word, so that failures stay readable.
    std::string Describe(const fs::path& path) const {
        if (!fs::exists(path)) {
            return "absent";
        }
        const std::string bytes = ReadBytes(path);
        if (bytes == m_oldBytes || bytes == m_newBytes) {
            return bytes == m_oldBytes ? "old" : "new";
        }
        return "other, " + std::to_string(bytes.size()) + " bytes";
    }

    TXMLParserXerces m_parser{true};
    std::string m_oldBytes = std::string(3000, 'o');
    std::string m_newBytes;
};

TEST_F(SaveSafetyTest, EachKindOfTargetAnswersItsCodeAndKeepsWhatTheUserHas) {
    const std::optional<TUnprivilegedUser> user = UnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "running as root without a user nobody to save as: root passes every permission check";
    }
    // A new file gets 0666 less the child's umask 022. Owner and group "Root" are a user and a
    // group that the saving user is not and is not a member of.
    const TSaveCase cases[] = {
        {"plain", 0755, 0640, TWho::User, TWho::User, TExtra::None, false, XML_OK, "new", "target.xml;"},
        {"read-only file", 0755, 0444, TWho::User, TWho::User, TExtra::None, false, XML_CANNOT_OPEN_OUTPUT, "old",
         "target.xml;"},
        {"read-only folder", 0555, 0640, TWho::User, TWho::User, TExtra::None, false, XML_OK, "new", "target.xml;"},
        {"read-only file in read-only folder", 0555, 0444, TWho::User, TWho::User, TExtra::None, false,
         XML_CANNOT_OPEN_OUTPUT, "old", "target.xml;"},
        {"hard link", 0755, 0604, TWho::User, TWho::User, TExtra::HardLink, false, XML_OK, "new",
         "other.xml;target.xml;"},
        {"foreign owner, group-writable", 0755, 0664, TWho::Root, TWho::User, TExtra::None, false, XML_OK, "new",
         "target.xml;"},
        {"foreign group", 0755, 0640, TWho::User, TWho::Root, TExtra::None, false, XML_OK, "new", "target.xml;"},
        {"symbolic link", 0755, 0600, TWho::User, TWho::User, TExtra::SymbolicLink, false, XML_OK, "new",
         "link.xml;target.xml;"},
        {"new file", 0755, 0644, TWho::User, TWho::User, TExtra::NoTarget, false, XML_OK, "new", "target.xml;"},
        {"new file in read-only folder", 0555, 0, TWho::User, TWho::User, TExtra::NoTarget, false,
         XML_CANNOT_OPEN_OUTPUT, "absent", ""},
        {"missing folder", 0755, 0, TWho::User, TWho::User, TExtra::MissingFolder, false, XML_CANNOT_OPEN_OUTPUT,
         "absent", ""},
        {"full disk", 0755, 0640, TWho::User, TWho::User, TExtra::None, true, XML_WRITE_FAILED, "old", "target.xml;"},
        {"full disk, read-only folder", 0555, 0640, TWho::User, TWho::User, TExtra::None, true, XML_WRITE_FAILED, "old",
         "target.xml;"},
        {"full disk, hard link", 0755, 0640, TWho::User, TWho::User, TExtra::HardLink, true, XML_WRITE_FAILED, "old",
         "other.xml;target.xml;"},
        {"full disk, foreign owner", 0755, 0664, TWho::Root, TWho::User, TExtra::None, true, XML_WRITE_FAILED, "old",
         "target.xml;"},
    };
    ::chmod(m_folder.c_str(), 0755);
    int index = 0;
    int leftOut = 0;
    for (const TSaveCase& c : cases) {
        SCOPED_TRACE(c.kind);
        if (::geteuid() != 0 && (c.owner == TWho::Root || c.group == TWho::Root)) {
            ++leftOut;
            continue;
        }
        const fs::path folder = m_folder / ("case" + std::to_string(index++));
        const fs::path saveTo = Prepare(folder, c, *user);
        struct stat before {};
        ::stat((folder / "target.xml").c_str(), &before);

        const int code = RunAs(
            *user, [&] { return m_parser.SaveFile(ToU16(saveTo).c_str()); },
            c.fullDisk ? std::optional<rlim_t>(kFullDiskBytes) : std::nullopt);
        if (code == kCannotTakeOnUser) {
            GTEST_SKIP() << "the tests run as root but cannot become nobody to save unprivileged";
        }
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ListFolder(folder), c.listing);
        EXPECT_EQ(Describe(folder / "target.xml"), c.bytes);
        struct stat after {};
        if (::lstat((folder / "target.xml").c_str(), &after) == 0) {
            EXPECT_EQ(after.st_mode & 07777, c.fileMode);
            EXPECT_EQ(after.st_uid, c.owner == TWho::Root ? 0 : user->uid);
            EXPECT_EQ(after.st_gid, c.group == TWho::Root ? 0 : user->gid);
        }
        if (c.extra == TExtra::HardLink) {
            EXPECT_EQ(Describe(folder / "other.xml"), c.bytes);
            EXPECT_EQ(after.st_nlink, 2u);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        if (c.extra == TExtra::SymbolicLink) {
            EXPECT_TRUE(fs::is_symlink(folder / "link.xml"));
        }
        ::chmod(folder.c_str(), 0755);
    }
    if (leftOut > 0) {
        GTEST_SKIP() << leftOut << " cases need a file owned by another user or group, which only root can make";
    }
}

// What a save with each naming leaves in the folder while its filler runs.
TEST_F(SaveSafetyTest, TheNewFileIsUnnamedWhileItIsWrittenWhereTheFileSystemAllows) {
    const fs::path target = WriteFixture("target.xml", m_oldBytes);
    const std::string named = TemporaryNameFor("target.xml", ::getpid()) + ";";
    struct TNamingCase {
        TReplacementFile::TNaming naming;
        std::string listingWhileWriting;
    };
    const TNamingCase cases[] = {
        {TReplacementFile::TNaming::UnnamedWherePossible,
         (MakesUnnamedFiles(m_folder) ? "" : named) + "reference.xml;source.xml;target.xml;"},
        {TReplacementFile::TNaming::Named, named + "reference.xml;source.xml;target.xml;"},
    };
    for (const TNamingCase& c : cases) {
        for (const TXMLResult fillerCode : {XML_OK, XML_NO_SERIALIZER}) {
            std::string listing;
            const int code = TSafeFileWriter(c.naming).Write(target.string(), [&](TFileByteSink& sink) {
                sink.Append(std::string_view(m_newBytes).substr(0, 100));
                listing = ListFolder(m_folder);
                sink.Append(std::string_view(m_newBytes).substr(100));
                return fillerCode;
            });
            EXPECT_EQ(code, fillerCode);
            EXPECT_EQ(listing, c.listingWhileWriting);
            EXPECT_EQ(Describe(target), fillerCode == XML_OK ? "new" : "old");
            EXPECT_EQ(ListFolder(m_folder), "reference.xml;source.xml;target.xml;");
            std::ofstream(target, std::ios::binary) << m_oldBytes;
        }
    }
}

TEST_F(SaveSafetyTest, NextSaveRemovesOnlyLeftoversOfEndedProcessesForTheSameTarget) {
    const pid_t ended = ::fork();
    ASSERT_NE(ended, -1);
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    struct TLeftover {
        std::string name;
        bool removed;
    };
    const TLeftover leftovers[] = {
        {".target.xml.tvelquin-" + gone + ".tmp", true},
        // This process holds the save lock: a file named for it was left by an earlier process.
        {".target.xml.tvelquin-" + std::to_string(::getpid()) + ".tmp", true},
        {".target.xml.tvelquin-1.tmp", false},  // process 1 always runs
        {".other.xml.tvelquin-" + gone + ".tmp", false},
        {"target.xml.tvelquin-" + gone + ".tmp", false},
        {".target.xml.tvelquin-0" + gone + ".tmp", false},
        {".target.xml.tvelquin-" + gone + ".tmp.keep", false},
        {".target.xml.tvelquin-" + gone + "x.tmp", false},
        {".target.xml.tvelquin--" + gone + ".tmp", false},
        {".target.xml.tvelquin-.tmp", false},
        {".target.xml.tvelquin-99999999999.tmp", false},
        {".target.xml." + gone + ".tmp", false},
    };
    fs::create_directory(m_folder / "saves");
    std::vector<std::string> kept = {"target.xml"};
    for (const TLeftover& leftover : leftovers) {
        std::ofstream(m_folder / "saves" / leftover.name) << "leftover";
        if (!leftover.removed) {
            kept.push_back(leftover.name);
        }
    }
    ASSERT_EQ(m_parser.SaveFile(ToU16(m_folder / "saves" / "target.xml").c_str()), XML_OK);
    std::sort(kept.begin(), kept.end());
    std::string listing;
    for (const std::string& name : kept) {
        listing += name + ";";
    }
    EXPECT_EQ(ListFolder(m_folder / "saves"), listing);
}

// Kills a child in the middle of its filler, after half of the new bytes: a deterministic
// moment, for each naming. The next save in the folder leaves only the target.
TEST_F(SaveSafetyTest, KillWhileWritingLeavesTheOldFileAndAtMostANameTheNextSaveRemoves) {
    const fs::path target = WriteFixture("target.xml", m_oldBytes);
    for (const auto naming : {TReplacementFile::TNaming::UnnamedWherePossible, TReplacementFile::TNaming::Named}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            TSafeFileWriter(naming).Write(target.string(), [&](TFileByteSink& sink) {
                sink.Append(std::string_view(m_newBytes).substr(0, m_newBytes.size() / 2));
                const char byte = 1;
                [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
                ::pause();
                return XML_OK;
            });
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ::close(ready[0]);
        ::close(ready[1]);

        const bool named = naming == TReplacementFile::TNaming::Named || !MakesUnnamedFiles(m_folder);
        const std::string leftover = named ? TemporaryNameFor("target.xml", child) + ";" : "";
        EXPECT_EQ(Describe(target), "old");
        EXPECT_EQ(ListFolder(m_folder), leftover + "reference.xml;source.xml;target.xml;");
        ASSERT_EQ(TSafeFileWriter(naming).Write(target.string(),
                                                [&](TFileByteSink& sink) {
                                                    sink.Append(m_newBytes);
                                                    return XML_OK;
                                                }),
                  XML_OK);
        EXPECT_EQ(Describe(target), "new");
        EXPECT_EQ(ListFolder(m_folder), "reference.xml;source.xml;target.xml;");
        std::ofstream(target, std::ios::binary) << m_oldBytes;
    }
}

// Kills a child saving a document of a few megabytes through SaveFile after various delays,
// spread over the time a save takes, and beyond it. Whatever the moment, the target is the old
// file or the new one, whole. The only other name a kill can leave is the new file's own: when
// the kill falls between naming the finished file and renaming it over the target (two system
// calls), or, on a file system without unnamed files, at any moment of the save. The next save
// removes it (NextSaveRemovesOnlyLeftoversOfEndedProcessesForTheSameTarget).
TEST_F(SaveSafetyTest, KilledSaveLeavesTheOldOrTheNewFileWholeAndNothingElse) {
    std::string xml = "<doc>";
    for (int i = 0; i < 80000; ++i) {
        xml += "<item n='" + std::to_string(i) + "'>text \xE2\x82\xAC</item>";
    }
    xml += "</doc>";
    WriteFixture("big.xml", xml);
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.LoadFile(PathOf("big.xml").c_str()), XML_OK);
    fs::create_directory(m_folder / "kill");
    const fs::path target = m_folder / "kill" / "target.xml";
    // How long a child takes to save, from the fork to its end: the delays are shares of it.
    const auto SaveInChild = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(parser.SaveFile(ToU16(target).c_str()));
        }
        return child;
    };
    const auto started = std::chrono::steady_clock::now();
    const pid_t timed = SaveInChild();
    int status = 0;
    ASSERT_EQ(::waitpid(timed, &status, 0), timed);
    const auto saveTime = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == XML_OK);
    m_newBytes = ReadBytes(target);
    ASSERT_GT(m_newBytes.size(), 2u * 1024 * 1024);

    int outcomes[2] = {0, 0};
    for (const double share : {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.8, 0.9, 0.95, 1.2}) {
        std::ofstream(target, std::ios::binary) << m_oldBytes;
        const pid_t child = SaveInChild();
        ASSERT_NE(child, -1);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(saveTime * share));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == XML_OK)) << share;

        const std::string outcome = Describe(target);
        EXPECT_TRUE(outcome == "old" || outcome == "new") << share << ": " << outcome;
        ++outcomes[outcome == "new" ? 1 : 0];
        const std::string listing = ListFolder(m_folder / "kill");
        const std::string named = TemporaryNameFor("target.xml", child) + ";";
        const bool mayLeaveName = outcome == "new" || !MakesUnnamedFiles(m_folder);
        EXPECT_TRUE(listing == "target.xml;" || (mayLeaveName && listing == named + "target.xml;"))
            << share << ": " << listing;
        fs::remove(m_folder / "kill" / TemporaryNameFor("target.xml", child));
    }
    RecordProperty("KilledWithOldFile", outcomes[0]);
    RecordProperty("KilledWithNewFile", outcomes[1]);
}

}  // namespace

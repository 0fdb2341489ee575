// A load that reports its progress: the file's size, the bytes read and the elements met, and a
// cancelled load that fails and leaves the parser as it was. The load runs on a thread of its
// own, as the editor runs it.
#include <string>
#include <thread>

#include "model/loadprogress.h"
#include "model/xmlparserfactory.h"
#include "modeltestsupport.h"

namespace {

class LoadProgressTest : public TModelTest {
protected:
    // A document of n elements under the root, each with an attribute, a few hundred KB long.
    std::u16string WriteLargeDocument(int n) {
        std::string text = "<root>";
        for (int i = 0; i < n; ++i) text += "<item n='" + std::to_string(i) + "'>some text</item>";
        text += "</root>";
        m_nFileSize = text.size();
        return ToU16(WriteFixture("large.xml", text));
    }

    int LoadOnAThread(const std::u16string& path, TLoadProgress& progress) {
        int nResult = -1;
        std::thread worker([&] { nResult = m_parser.LoadFile(path.c_str(), &progress); });
        worker.join();
        return nResult;
    }

    TXMLParserXerces m_parser{true};
    std::size_t m_nFileSize = 0;
};

TEST_F(LoadProgressTest, ALoadReportsTheSizeTheBytesReadAndTheElements) {
    const std::u16string path = WriteLargeDocument(20000);
    TLoadProgress progress;
    ASSERT_EQ(LoadOnAThread(path, progress), XML_OK);
    EXPECT_EQ(progress.TotalBytes(), m_nFileSize);
    EXPECT_EQ(progress.BytesRead(), m_nFileSize);
    EXPECT_EQ(progress.Elements(), 20001u);
    EXPECT_TRUE(m_parser.IsLoaded());
}

TEST_F(LoadProgressTest, ACancelledLoadFailsAndLeavesTheParserAsItWas) {
    ASSERT_EQ(m_parser.LoadFile(ToU16(WriteFixture("small.xml", "<small/>")).c_str()), XML_OK);
    const std::u16string path = WriteLargeDocument(20000);
    TLoadProgress progress;
    progress.Cancel();
    EXPECT_NE(LoadOnAThread(path, progress), XML_OK);
    EXPECT_LT(progress.BytesRead(), m_nFileSize);
    TXMLNode root;
    ASSERT_EQ(m_parser.GetRoot(&root), XML_OK);
    EXPECT_EQ(Show(root.GetName()), u"small");
}

// One start tag of 100,000 attributes: the library has read the whole file before it builds
// the element, which takes it long. A Cancel that comes once every byte is read still stops the
// load, from within that work.
TEST_F(LoadProgressTest, ACancelWhileTheLibraryBuildsOneWideElementStopsTheLoad) {
    std::string text = "<r";
    for (int i = 100000; i > 0; --i) text += " a" + std::to_string(i) + "='v'";
    const std::u16string path = ToU16(WriteFixture("wide.xml", text + "/>"));
    TLoadProgress progress;
    int nResult = -1;
    std::thread worker([&] { nResult = m_parser.LoadFile(path.c_str(), &progress); });
    while (progress.TotalBytes() == 0 || progress.BytesRead() < progress.TotalBytes()) std::this_thread::yield();
    progress.Cancel();
    worker.join();
    EXPECT_EQ(nResult, XML_NOT_WELL_FORMED);
    EXPECT_FALSE(m_parser.IsLoaded());
}

TEST_F(LoadProgressTest, AFileThatCannotBeReadReportsNothing) {
    TLoadProgress progress;
    EXPECT_EQ(LoadOnAThread(PathOf("missing.xml"), progress), XML_CANNOT_READ_INPUT);
    EXPECT_EQ(progress.TotalBytes(), 0u);
    EXPECT_EQ(progress.BytesRead(), 0u);
}

}  // namespace

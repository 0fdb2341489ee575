// Files the model refuses to load: each answers its own code and leaves the parser usable.

#include <memory>
#include <vector>

#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "modeltestsupport.h"
#include "tests/support/forkedchild.h"

namespace fs = std::filesystem;

namespace {

class FailuresTest : public TModelTest {
protected:
    int LoadCode(const std::string& name) {
        TXMLParserXerces parser(true);
        const int code = parser.LoadFile(PathOf(name).c_str());
        EXPECT_EQ(parser.IsLoaded(), code == XML_OK) << name;
        return code;
    }
};

std::string Nested(unsigned depth) {
    std::string xml;
    xml.reserve(depth * 8);
    for (unsigned i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    for (unsigned i = 0; i < depth; ++i) {
        xml += "</e>";
    }
    return xml;
}

std::string BillionLaughs() {
    std::string xml = "<!DOCTYPE r [<!ENTITY l0 'ha'>";
    for (int level = 1; level <= 9; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " '";
        for (int copy = 0; copy < 10; ++copy) {
            xml += "&l" + std::to_string(level - 1) + ";";
        }
        xml += "'>";
    }
    return xml + "]><r>&l9;</r>";
}

// One entity of 100,000 characters referenced 1,000 times, in text or in attribute values: a
// few expansions, 100 million characters.
std::string QuadraticBlowUp(const std::string& reference) {
    std::string xml = "<!DOCTYPE r [<!ENTITY big '" + std::string(100000, 'x') + "'>]><r>";
    for (int i = 0; i < 1000; ++i) {
        xml += reference;
    }
    return xml + "</r>";
}

TEST_F(FailuresTest, RefusedFilesAnswerTheirCodes) {
    struct Case {
        const char* name;
        std::string content;
        TXMLResult code;
    };
    const Case cases[] = {
        {"empty.xml", "", XML_NOT_WELL_FORMED},
        {"unclosed.xml", "<a><b></a>", XML_NOT_WELL_FORMED},
        {"two-roots.xml", "<a/><b/>", XML_NOT_WELL_FORMED},
        {"garbage.xml", std::string("\x00\xFF\x13\x80\xFE\x01garbage\x7F\x00", 16), XML_NOT_WELL_FORMED},
        {"text-only.xml", "just words", XML_NOT_WELL_FORMED},
        {"undeclared.xml", "<a>&nowhere;</a>", XML_NOT_WELL_FORMED},
        {"bad-utf8.xml", "<a>\xC3\x28</a>", XML_NOT_WELL_FORMED},
        {"deep.xml", Nested(100000), XML_TOO_DEEP},
        {"just-too-deep.xml", Nested(kMaxElementDepth + 1), XML_TOO_DEEP},
        {"laughs.xml", BillionLaughs(), XML_TOO_MANY_EXPANSIONS},
        {"blow-up.xml", QuadraticBlowUp("&big;"), XML_TOO_MANY_EXPANSIONS},
        {"attribute-blow-up.xml", QuadraticBlowUp("<e a='&big;'/>"), XML_TOO_MANY_EXPANSIONS},
        {"one-attribute-blow-up.xml", EntityBombInOneAttribute(), XML_TOO_MANY_EXPANSIONS},
        {"unread-entity-in-attribute.xml",
         "<?xml version='1.0' encoding='Shift_JIS'?><!DOCTYPE a SYSTEM 'urn:x:skipped.dtd'><a v='&only;'/>",
         XML_UNREAD_ENTITY},
    };
    for (const Case& c : cases) {
        WriteFixture(c.name, c.content);
        EXPECT_EQ(LoadCode(c.name), c.code) << c.name;
    }
}

// The address space this process has mapped, in bytes (0 when it cannot be read).
unsigned long long MappedBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return std::stoull(line.substr(7)) * 1024;
        }
    }
    return 0;
}

// In a child whose address space ends 48 MB above what it has mapped, the attribute value that
// an entity bomb builds runs out of memory before the expansion limit stops it: the load answers
// its code, and the parser with what the failed parse built ends as usual (the child exits).
TEST_F(FailuresTest, RunningOutOfMemoryDuringAParseAnswersItsCode) {
    WriteFixture("bomb.xml", EntityBombInOneAttribute());
    const int answer = RunForked([this] {
        const unsigned long long mapped = MappedBytes();
        const rlimit limit{mapped + (48ULL << 20), mapped + (48ULL << 20)};
        if (mapped == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            return 255;
        }
        auto parser = std::make_unique<TXMLParserXerces>(true);
        const int code = parser->LoadFile(PathOf("bomb.xml").c_str());
        parser.reset();
        return code;
    });
    EXPECT_EQ(answer, XML_OUT_OF_MEMORY);
}

TEST_F(FailuresTest, LimitsLeaveOrdinaryDocumentsAlone) {
    std::string manyReferences = "<!DOCTYPE r [<!ENTITY e 'x'>]><r>";
    for (int i = 0; i < 20000; ++i) {
        manyReferences += "&e;&amp;&#65;";
    }
    manyReferences += "</r>";
    WriteFixture("references.xml", manyReferences);
    WriteFixture("deepest.xml", Nested(kMaxElementDepth));
    WriteFixture("empty-elements.xml", "<r>" + std::string(20000, ' ') + "<e/><e/><e/></r>");
    EXPECT_EQ(LoadCode("references.xml"), XML_OK);
    EXPECT_EQ(LoadCode("deepest.xml"), XML_OK);
    EXPECT_EQ(LoadCode("empty-elements.xml"), XML_OK);
}

TEST_F(FailuresTest, UnreadablePathsCannotBeRead) {
    fs::create_directory(m_folder / "folder.xml");
    ASSERT_EQ(::mkfifo((m_folder / "pipe.xml").c_str(), 0600), 0);
    WriteFixture("plain.xml", "<a/>");
    for (const char* name : {"absent.xml", "folder.xml", "pipe.xml", "plain.xml/below.xml"}) {
        EXPECT_EQ(LoadCode(name), XML_CANNOT_READ_INPUT) << name;
    }
    TXMLParserXerces parser(true);
    EXPECT_EQ(parser.LoadFile(nullptr), XML_CANNOT_READ_INPUT);
    EXPECT_EQ(parser.LoadFile(u""), XML_CANNOT_READ_INPUT);
    EXPECT_EQ(parser.LoadFile(u"http://127.0.0.1:9/a.xml"), XML_CANNOT_READ_INPUT);
    EXPECT_FALSE(parser.IsLoaded());
}

TEST_F(FailuresTest, DocumentWithoutRootElementCannotBeParsed) {
    WriteFixture("prolog-only.xml", "<?xml version='1.0'?><!--nothing else-->");
    EXPECT_EQ(LoadCode("prolog-only.xml"), XML_NOT_WELL_FORMED);
}

TEST_F(FailuresTest, ParserRecoversAfterEachRefusal) {
    WriteFixture("deep.xml", Nested(100000));
    WriteFixture("laughs.xml", BillionLaughs());
    WriteFixture("bad.xml", "<a>");
    WriteFixture("good.xml", "<good><child/></good>");
    TXMLParserXerces parser(true);
    for (const char* name : {"deep.xml", "laughs.xml", "bad.xml", "good.xml"}) {
        const int code = parser.LoadFile(PathOf(name).c_str());
        EXPECT_EQ(code == XML_OK, std::string(name) == "good.xml") << name;
    }
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    EXPECT_EQ(parser.GetChildCount(&root), 1u);
}

TEST_F(FailuresTest, EditsNeverNestDeeperThanTheLimit) {
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.NewDocument(), XML_OK);
    TXMLNode* parent = parser.NewRootNode();
    parent->SetName(u"e");
    ASSERT_EQ(parser.AddRoot(parent), XML_OK);
    TXMLNode* top = parent;
    for (unsigned level = 2; level <= kMaxElementDepth; ++level) {
        TXMLNode* child = parser.NewNode();
        child->SetName(u"e");
        ASSERT_EQ(parser.AppendChild(parent, child), XML_OK);
        parent = child;
    }
    TXMLNode* deepest = parent;
    TXMLNode tooDeep;
    tooDeep.SetName(u"e");
    EXPECT_EQ(parser.AppendChild(deepest, &tooDeep), XML_TOO_DEEP);
    EXPECT_EQ(tooDeep.GetDOMNode(), nullptr);
    ASSERT_EQ(parser.SetNodeValue(deepest, u"text"), XML_OK);

    // A second branch two levels deep cannot be moved below the first one's deepest parent.
    TXMLNode branch;
    TXMLNode leaf;
    branch.SetName(u"b");
    leaf.SetName(u"l");
    ASSERT_EQ(parser.AppendChild(top, &branch), XML_OK);
    ASSERT_EQ(parser.AppendChild(&branch, &leaf), XML_OK);
    TXMLNode deepParent;
    ASSERT_TRUE(parser.GetParent(deepest, &deepParent));
    EXPECT_EQ(parser.InsertBefore(&deepParent, &branch, deepest), XML_TOO_DEEP);
    EXPECT_EQ(parser.ReplaceChild(&deepParent, &branch, deepest), XML_TOO_DEEP);
    EXPECT_EQ(parser.InsertBefore(&deepParent, &leaf, deepest), XML_OK);

    // The deepest document allowed is walked, searched and written without trouble.
    TXMLNode found;
    EXPECT_TRUE(parser.FindNodeByValueFromRoot(u"e", u"text", &found));
    EXPECT_EQ(found.GetDOMNode(), deepest->GetDOMNode());
    EXPECT_FALSE(parser.FindNodeFromRoot(u"absent", &found));
    ASSERT_EQ(parser.SaveFile(PathOf("deep.xml").c_str()), XML_OK);
    TXMLParserXerces again(true);
    EXPECT_EQ(again.LoadFile(PathOf("deep.xml").c_str()), XML_OK);
}

// AppendChild knows the depths along the chain it built last; every other edit that moves
// elements up or down must be seen, so that the limit stays exact after it. Each step below
// leaves a node it then uses in that chain.
TEST_F(FailuresTest, DepthLimitFollowsEditsBetweenAppends) {
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.NewDocument(), XML_OK);
    std::vector<std::unique_ptr<TXMLNode>> chain;
    chain.push_back(std::make_unique<TXMLNode>());
    chain[0]->SetName(u"e");
    ASSERT_EQ(parser.AddRoot(chain[0].get()), XML_OK);
    while (chain.size() < kMaxElementDepth) {
        chain.push_back(std::make_unique<TXMLNode>());
        chain.back()->SetName(u"e");
        ASSERT_EQ(parser.AppendChild(chain[chain.size() - 2].get(), chain.back().get()), XML_OK);
    }
    TXMLNode extra;
    extra.SetName(u"x");
    EXPECT_EQ(parser.AppendChild(chain.back().get(), &extra), XML_TOO_DEEP);

    // Moved from level 3 to the deepest level allowed, the leaf takes no child.
    TXMLNode branch;
    TXMLNode leaf;
    branch.SetName(u"b");
    leaf.SetName(u"l");
    ASSERT_EQ(parser.AppendChild(chain[0].get(), &branch), XML_OK);
    ASSERT_EQ(parser.AppendChild(&branch, &leaf), XML_OK);
    ASSERT_EQ(parser.InsertBefore(chain[kMaxElementDepth - 2].get(), &leaf, chain.back().get()), XML_OK);
    EXPECT_EQ(parser.AppendChild(&leaf, &extra), XML_TOO_DEEP);

    // Cut off below the second level, the deepest element of the chain takes a child again.
    EXPECT_EQ(parser.AppendChild(chain.back().get(), &extra), XML_TOO_DEEP);
    ASSERT_EQ(parser.SetNodeValue(chain[1].get(), u"text"), XML_OK);
    ASSERT_EQ(parser.AppendChild(chain.back().get(), &extra), XML_OK);
    ASSERT_EQ(parser.AppendChild(&extra, &extra), XML_OK);
    TXMLNode below;
    below.SetName(u"y");
    EXPECT_EQ(parser.AppendChild(&extra, &below), XML_TOO_DEEP);

    // A removed subtree counts its depth from its own top.
    TXMLNode cut;
    ASSERT_TRUE(parser.GetFirstChild(chain[10].get(), &cut));
    TXMLNode* removed = &cut;
    ASSERT_EQ(parser.RemoveChild(chain[10].get(), removed), XML_OK);
    EXPECT_EQ(parser.AppendChild(&extra, &below), XML_OK);
}

}  // namespace

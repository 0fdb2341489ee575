// DTDs and external entities: local ones are read, the others are skipped and the document opens
// without them; nothing is fetched from the network; references that only a skipped declaration
// could define stay references.

#include <memory>
#include <string>
#include <vector>

#include "base/utfconversion.h"
#include "model/xmlcatalog.h"
#include "modeltestsupport.h"
#include "tests/support/loopbacklistener.h"

namespace fs = std::filesystem;

namespace {

// Used both in the catalog and in the document that asks for the DTD; the two must agree or the
// lookup finds nothing.
constexpr const char* kMappedPublicId = "-//TVelquin tests//DTD mapped//EN";

class ExternalResourcesTest : public TModelTest {
protected:
    // The two DTDs give the same attribute different defaults and declare different entities, so a
    // test can tell from the model which one was read.
    ExternalResourcesTest() {
        WriteFixture("here.dtd", "<!ENTITY e 'from the DTD'><!ATTLIST a d CDATA 'default'>");
        WriteFixture("mapped.dtd", "<!ENTITY m 'mapped'><!ATTLIST a d CDATA 'from the catalog'>");
        // A folder with a DTD's name: the path exists but cannot be read as a file.
        fs::create_directory(m_folder / "folder.dtd");
        const fs::path catalog =
            WriteFixture("catalog.xml", std::string("<catalog xmlns='urn:oasis:names:tc:entity:xmlns:xml:catalog'>") +
                                            "<public publicId='" + kMappedPublicId + "' uri='file://" +
                                            (m_folder / "mapped.dtd").string() + "'/></catalog>");
        // The catalog is set through a static call and so outlives this object. The destructor
        // names the system's catalog again, or later tests in the same process would still use
        // this one.
        TXMLCatalog::UseCatalogFile(catalog.string());
    }
    ~ExternalResourcesTest() override { TXMLCatalog::UseCatalogFile("/etc/xml/catalog"); }
};

TEST_F(ExternalResourcesTest, EachDTDSituationOpensWithItsNoteValueAndSavedText) {
    // The http ids below point at this listener. A fetch would connect to it and be counted, where
    // an unreachable address would merely fail unseen.
    TLoopbackListener listener;
    ASSERT_TRUE(listener.IsListening());
    const std::string http = "http://" + listener.Address();
    struct Case {
        const char* situation;
        std::string content;
        const char16_t* note;
        const char16_t* value;  // the root's value: its text, entity text included
        const char16_t* saved;
        // The root's first attribute as name=value; a default from a DTD read is in the model
        // (the DOM writer leaves defaults out of the text).
        const char16_t* attribute = u"";
    };
    // The note gives the last part of the id, after a slash or colon, and the reason. A reference
    // that could not be resolved adds nothing to the value but stays in the saved text: x&only;y
    // has the value "xy".
    const std::vector<Case> cases = {
        {"no DTD", "<a>t</a>", u"", u"t", u"<a>t</a>"},
        {"internal subset only", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>t&e;</a>", u"", u"tx", u"<a>t&e;</a>"},
        {"local DTD present", "<!DOCTYPE a SYSTEM 'here.dtd'><a>t&e;</a>", u"", u"tfrom the DTD", u"<a>t&e;</a>",
         u"d=default"},
        {"local DTD missing", "<!DOCTYPE a SYSTEM 'absent.dtd'><a>t</a>", u"absent.dtd (no such file)", u"t",
         u"<a>t</a>"},
        {"DTD not a regular file", "<!DOCTYPE a SYSTEM 'folder.dtd'><a>t</a>", u"folder.dtd (not a regular file)", u"t",
         u"<a>t</a>"},
        {"urn: id", "<!DOCTYPE a PUBLIC '-//x//DTD a//EN' 'urn:fontconfig:fonts.dtd'><a>t</a>",
         u"fonts.dtd (not a local file)", u"t", u"<a>t</a>"},
        {"http:// id", "<!DOCTYPE a SYSTEM '" + http + "/dtd/web.dtd'><a>t</a>", u"web.dtd (not a local file)", u"t",
         u"<a>t</a>"},
        {"file URL of another host", "<!DOCTYPE a SYSTEM 'file://127.0.0.1/a.dtd'><a>t</a>",
         u"a.dtd (not a local file)", u"t", u"<a>t</a>"},
        {"public id mapped by the catalog",
         std::string("<!DOCTYPE a PUBLIC '") + kMappedPublicId + "' '" + http + "/mapped.dtd'><a>t&m;</a>", u"",
         u"tmapped", u"<a>t&m;</a>", u"d=from the catalog"},
        {"entity only in the skipped DTD", "<!DOCTYPE a SYSTEM 'urn:x:skipped.dtd'><a>x&only;y<b/>&too;<c/></a>",
         u"skipped.dtd (not a local file)", u"xy", u"<a>x&only;y<b/>&too;<c/></a>"},
        {"external entity on the network", "<!DOCTYPE a [<!ENTITY e SYSTEM '" + http + "/e.xml'>]><a>t&e;</a>",
         u"e.xml (not a local file)", u"t", u"<a>t&e;</a>"},
        {"external entity missing", "<!DOCTYPE a [<!ENTITY e SYSTEM 'gone.ent'>]><a>t&e;</a>",
         u"gone.ent (no such file)", u"t", u"<a>t&e;</a>"},
    };
    for (const Case& c : cases) {
        WriteFixture("doc.xml", c.content);
        TXMLParserXerces parser(true);
        // The system ids in the documents are relative, so here.dtd is found beside doc.xml in the
        // fixture's folder.
        ASSERT_EQ(parser.LoadFile(PathOf("doc.xml").c_str()), XML_OK)
            << c.situation << ": " << Utf8ReplacingInvalid(parser.GetLastErrorText());
        EXPECT_EQ(Show(parser.GetSkippedResources()), c.note) << c.situation;
        TXMLNode root;
        ASSERT_EQ(parser.GetRoot(&root), XML_OK) << c.situation;
        // A root without text may have a null value, which is compared as empty.
        EXPECT_EQ(Show(root.GetValue() ? root.GetValue() : u""), c.value) << c.situation;
        TXMLNode attribute;
        const bool hasAttribute = parser.GetAttribute(0, &root, &attribute);
        // The result is empty when the root has no attribute, which matches the default of the
        // field in Case.
        EXPECT_EQ(hasAttribute ? Show(attribute.GetName()) + u"=" + Show(attribute.GetValue()) : u"", c.attribute)
            << c.situation;
        XMLCh* buffer = nullptr;
        unsigned length = 0;
        ASSERT_EQ(parser.SaveToBuffer(&buffer, &length), XML_OK) << c.situation;
        // The caller owns the buffer; the pointer frees it at the end of each round.
        const std::unique_ptr<XMLCh[]> owned(buffer);
        // Cuts off the XML declaration and its line feed, 22 characters, to leave the root alone.
        // The buffer is read up to its closing zero, so the length is not needed.
        EXPECT_EQ(std::u16string(buffer).substr(std::u16string_view(u"<?xml version=\"1.0\"?>\n").size()), c.saved)
            << c.situation;
    }
    // Checked after the loop, so it covers the documents with http ids together.
    EXPECT_EQ(listener.Connections(), 0u);
}

TEST_F(ExternalResourcesTest, BrokenFilesSayWhereAndWhy) {
    struct Case {
        const char* name;
        std::string content;
        unsigned line;
        unsigned column;
        const char16_t* text;
    };
    // A position lies just past what was read. &nowhere; fills columns 1 to 9, so the error is at
    // 10; in </book> the name that does not fit starts at column 3. Line and column are 0 where no
    // place is reported.
    const Case cases[] = {
        {"unclosed.xml", "<book>\n  <title>\n</book>", 3, 3, u"expected end of tag 'title'"},
        {"empty.xml", "", 0, 0, u"file is empty"},
        {"undeclared.xml", "<a>\n&nowhere;</a>", 2, 10, u"entity 'nowhere' not found"},
        {"bad-dtd.xml", "<!DOCTYPE a SYSTEM 'broken.dtd'><a/>", 2, 3, u"markup declaration expected (in broken.dtd)"},
        // In an encoding whose start tags are not read beside the parse, the reference cannot be kept.
        {"attribute.xml",
         "<?xml version='1.0' encoding='Shift_JIS'?><!DOCTYPE a SYSTEM 'urn:x:skipped.dtd'><a v='&only;'/>", 0, 0,
         u"the entity 'only' in an attribute value is declared only in a DTD that was not read"},
    };
    WriteFixture("broken.dtd", "<!ENTITY ok 'x'>\n<!oops>");
    for (const Case& c : cases) {
        WriteFixture(c.name, c.content);
        TXMLParserXerces parser(true);
        // EXPECT lets the remaining cases run when one of them fails.
        EXPECT_NE(parser.LoadFile(PathOf(c.name).c_str()), XML_OK) << c.name;
        EXPECT_EQ(Show(parser.GetLastErrorText()), c.text) << c.name;
        EXPECT_EQ(parser.GetLastErrorLine(), c.line) << c.name;
        EXPECT_EQ(parser.GetLastErrorColumn(), c.column) << c.name;
    }
}

TEST_F(ExternalResourcesTest, UnreadablePathsSayWhy) {
    WriteFixture("plain.xml", "<a/>");
    // One parser serves for the three loads, so the last one also shows that a successful load
    // clears the error text of the failed ones.
    TXMLParserXerces parser(true);
    EXPECT_EQ(parser.LoadFile(PathOf("absent.xml").c_str()), XML_CANNOT_READ_INPUT);
    EXPECT_EQ(Show(parser.GetLastErrorText()), u"no such file");
    EXPECT_EQ(parser.LoadFile(PathOf("folder.dtd").c_str()), XML_CANNOT_READ_INPUT);
    EXPECT_EQ(Show(parser.GetLastErrorText()), u"not a regular file");
    EXPECT_EQ(parser.LoadFile(PathOf("plain.xml").c_str()), XML_OK);
    EXPECT_EQ(Show(parser.GetLastErrorText()), u"");
}

}  // namespace

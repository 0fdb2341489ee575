// Writing XML text: the file format, the buffer format, and saving without harm to old files.

#include <fstream>
#include <memory>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/XMLString.hpp>

#include "model/lsimplementation.h"
#include "modeltestsupport.h"
#include "tests/support/utf8.h"

namespace fs = std::filesystem;
// Lets the Xerces names below, such as DOMDocument and XMLString, stand without their versioned
// namespace.
XERCES_CPP_NAMESPACE_USE

namespace {

// Tests either call Load for a document read from a file or build their own parser for new and
// empty documents. Load puts source.xml into the case folder, so the folder listings of tests that
// use it include that name.
class WritingTest : public TModelTest {
protected:
    // Each call replaces the parser, so a reference from an earlier Load must not be used after
    // the next one. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    TXMLParserXerces& Load(const std::string& xml) {
        m_parser = std::make_unique<TXMLParserXerces>(true);
        WriteFixture("source.xml", xml);
        EXPECT_EQ(m_parser->LoadFile(PathOf("source.xml").c_str()), XML_OK);
        return *m_parser;
    }

    // Parses a saved file again and answers its root element's text as the buffer writer gives it.
    std::u16string Reparse(const fs::path& path) {
        TXMLParserXerces again(true);
        if (again.LoadFile(ToU16(path).c_str()) != XML_OK) {
            // No element can read like this, so a file that fails to load shows up as a plain
            // mismatch in the caller's comparison.
            return u"<unreadable>";
        }
        XMLCh* buffer = nullptr;
        unsigned length = 0;
        EXPECT_EQ(again.SaveToBuffer(&buffer, &length), XML_OK);
        // The first 22 units are the declaration, <?xml version="1.0"?> with 21, and its line
        // feed. For <a/> the buffer holds 26 units and 4 remain.
        std::u16string text(buffer + 22, length - 22);
        // SaveToBuffer hands the array over to the caller, who frees it with delete[].
        delete[] buffer;
        return text;
    }

    // Owns the parser of the latest Load, so the document stays alive until the next Load or the
    // end of the test.
    std::unique_ptr<TXMLParserXerces> m_parser;
};

// What a document made by NewDocument gets at the head of its file. The root follows directly,
// without a line feed. ReadSavedText answers text that starts here, so the byte-order mark has to
// be checked on the raw bytes.
constexpr char16_t kDeclaration[] = u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\" ?>";

// A loaded document is saved (to its file, or as the bytes of one) in the form of its file: its encoding, byte-order
// mark and declaration as written, the white space between top-level nodes and at its end.
TEST_F(WritingTest, SavedFileKeepsTheFormOfTheFileItWasReadFrom) {
    const std::string utf16 = std::string("\xFF\xFE<\0a\0>\0\xAC\x20<\0/\0a\0>\0\n\0", 20);
    const std::pair<std::string, std::string> cases[] = {
        {"<?xml version='1.0'?>\n<!--c--><?pi x?><a k='v&amp;'>\n  <b>\xE2\x82\xAC \xF0\x9F\x8C\xB3 &lt;</b>\n</a>\n\n",
         "<?xml version='1.0'?>\n<!--c--><?pi x?><a k='v&amp;'>\n  <b>\xE2\x82\xAC \xF0\x9F\x8C\xB3 "
         "&lt;</b>\n</a>\n\n"},
        {"\n<!-- one -->\n\n<?pi x?>\r\n\t<a/>\n\n<!-- after -->\n",
         "\n<!-- one -->\n\n<?pi x?>\r\n\t<a/>\n\n<!-- after -->\n"},
        {"\xEF\xBB\xBF<a/>", "\xEF\xBB\xBF<a/>"},
        // What the DOM writer would write its own way.
        {"<a x='\"'>&#x20AC;<e></e> &apos;&gt;\r\n<?p  d?></a>",
         "<a x='\"'>&#x20AC;<e></e> &apos;&gt;\r\n<?p  d?></a>"},
        {utf16, utf16},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"},
    };
    for (const auto& [file, saved] : cases) {
        SCOPED_TRACE(file);
        TXMLParserXerces& parser = Load(file);
        ASSERT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_OK);
        EXPECT_EQ(ReadBytes(m_folder / "out.xml"), saved);
        // What a save would write, in memory, is what it writes.
        std::string bytes = "left over";
        ASSERT_EQ(parser.SaveToBytes(bytes), XML_OK);
        EXPECT_EQ(bytes, saved);
    }
}

// XML 1.1 carries control characters (and the line ends U+0085 and U+2028, which a reader turns
// into line feeds) in text and attribute values only as character references: a file holding them
// saves byte for byte as it was, in each encoding, and reads back with the same characters.
TEST_F(WritingTest, Xml11ReferenceOnlyCharactersSaveAsReferences) {
    struct Case {
        const char* name;
        std::string file;
        std::u16string attribute;  // the value of the root's first attribute
        std::u16string text;       // the root's text content
    };
    // References are kept for different reasons. A raw tab in an attribute would be read back as a
    // space, and a raw carriage return in text as a line feed. U+0101 has no byte in ISO-8859-1,
    // while U+00E9 next to it has one and stays raw. U+00A0 lies just past the control range and
    // stays raw too. The U+0008 that ends the first text comes from the child <b>, since text
    // content includes descendants.
    const Case cases[] = {
        {"UTF-8",
         "<?xml version=\"1.1\"?>\n<a k=\"x&#x1;&#x85;&#x2028;&lt;&quot;&#x9;\" "
         "n=\"plain\">t&#x1;&#x1F;&#x7F;&#x84;&#x85;"
         "&#x86;&#x9F;\xC2\xA0&amp;&lt;&gt;&#xD;<b>&#x8;</b><!--c--></a>\n",
         u"x\u0001\u0085\u2028<\"\t", u"t\u0001\u001F\u007F\u0084\u0085\u0086\u009F\u00A0&<>\r\u0008"},
        {"a one-byte encoding",
         "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?><a k=\"&#x1;\xE9&#x101;\">&#x1;\xE9&#x101;</a>",
         u"\u0001\u00E9\u0101", u"\u0001\u00E9\u0101"},
        {"entity references", "<?xml version=\"1.1\"?><!DOCTYPE a [<!ENTITY e \"E\">]>\n<a k=\"&#x1;E\">&e;&#x1;</a>",
         u"\u0001E", u"E\u0001"},
        {"UTF-16", Utf16Le("<?xml version=\"1.1\"?><a k=\"&#x1;\">&#x9F;</a>"), u"\u0001", u"\u009F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(c.file).SaveFile(PathOf("out.xml").c_str()), XML_OK);
        // Comparing bytes proves that the references were written with the same spelling, which
        // reading the file back could not show.
        EXPECT_EQ(ReadBytes(m_folder / "out.xml"), c.file);

        // A new parser reads out.xml, so the characters compared below come from the saved file
        // and not from the document still in memory.
        TXMLParserXerces again(true);
        ASSERT_EQ(again.LoadFile(PathOf("out.xml").c_str()), XML_OK);
        TXMLNode root;
        TXMLNode attribute;
        ASSERT_EQ(again.GetRoot(&root), XML_OK);
        ASSERT_TRUE(again.GetAttribute(0, &root, &attribute));
        EXPECT_EQ(Show(attribute.GetValue()), c.attribute);
        EXPECT_EQ(Show(again.GetTextContent(&root)), c.text);
    }
}

// The buffer of an XML 1.1 document says so, and carries its control characters as references.
TEST_F(WritingTest, Xml11BufferDeclaresItsVersion) {
    TXMLParserXerces& parser = Load("<?xml version='1.1'?><a k='&#x1;'>&#x2028;</a>");
    XMLCh* buffer = nullptr;
    unsigned length = 0;
    ASSERT_EQ(parser.SaveToBuffer(&buffer, &length), XML_OK);
    // The declaration is the buffer's own, with double quotes and a line feed, although the file
    // had single quotes and no line feed. The root element keeps its single quotes and its
    // references.
    EXPECT_EQ(std::u16string(buffer, length), u"<?xml version=\"1.1\"?>\n<a k='&#x1;'>&#x2028;</a>");
    delete[] buffer;
}

// A character the document's version cannot carry at all, even as a reference, refuses the save
// with the item and the character; nothing is written.
TEST_F(WritingTest, CharactersTheVersionCannotCarryRefuseTheSaveWithTheirReason) {
    struct Case {
        const char* name;
        std::string file;
        bool inAttribute;
        std::u16string value;
        std::u16string reason;
    };
    const std::string xml10 = "<a k='1'/>";
    const std::string xml11 = "<?xml version='1.1'?><a k='1'/>";
    const Case cases[] = {
        {"a control character in XML 1.0 text", xml10, false, u"x\u0001",
         u"element 'a': U+0001 cannot stand in an XML 1.0 name or text"},
        {"a non-character in an XML 1.0 attribute", xml10, true, u"\uFFFE",
         u"attribute 'k' of element 'a': U+FFFE cannot stand in an XML 1.0 name or text"},
        {"a non-character after a control character in XML 1.1 text", xml11, false, u"\u0001\uFFFE",
         u"element 'a': U+FFFE cannot stand in an XML 1.1 name or text"},
        {"a lone surrogate after a control character in an XML 1.1 attribute", xml11, true, u"\u0001\xD800",
         u"attribute 'k' of element 'a': U+D800 cannot stand in an XML 1.1 name or text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXMLParserXerces& parser = Load(c.file);
        TXMLNode root;
        TXMLNode attribute;
        ASSERT_EQ(parser.GetRoot(&root), XML_OK);
        ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
        // The bad character is set on the loaded document, since a file holding it could not be
        // parsed. Setting the root's value changes its text, and the reason then names the element
        // instead of the attribute.
        ASSERT_EQ(parser.SetNodeValue(c.inAttribute ? &attribute : &root, c.value.c_str()), XML_OK);

        EXPECT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_UNCARRIED_CHARACTER);
        EXPECT_EQ(Show(parser.GetLastErrorText()), c.reason);
        XMLCh* buffer = nullptr;
        unsigned length = 0;
        // The buffer writer refuses with the same code and leaves the caller's pointer as it was,
        // so there is nothing to free here.
        EXPECT_EQ(parser.SaveToBuffer(&buffer, &length), XML_UNCARRIED_CHARACTER);
        EXPECT_EQ(buffer, nullptr);
        // Neither out.xml nor a temporary file may exist after the refusal.
        EXPECT_EQ(ListFolder(m_folder), "source.xml;");
    }
}

TEST_F(WritingTest, ANewDocumentIsSavedAsUtf16LeWithItsMark) {
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.NewDocument(), XML_OK);
    TXMLNode root;
    root.SetName(u"a");
    // The value covers a character of one UTF-16 unit, one that needs a surrogate pair, and "<",
    // which must be escaped on saving.
    root.SetValue(u"\u20AC \U0001F333 <");
    ASSERT_EQ(parser.AddRoot(&root), XML_OK);
    ASSERT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_OK);
    // Little-endian order shows in the mark: U+FEFF is stored as FF FE.
    EXPECT_EQ(ReadBytes(m_folder / "out.xml").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(ReadSavedText(m_folder / "out.xml"), std::u16string(kDeclaration) + u"<a>\u20AC \U0001F333 &lt;</a>");
}

// The file is written in pieces as the writer produces it; a document many times the size of a
// piece, with characters of every width, must come out exactly as the writer's string of it.
TEST_F(WritingTest, LargeFileMatchesTheWritersStringExactly) {
    std::string xml = "<!DOCTYPE big [<!ENTITY e 'ent'>]>\n<big>";
    for (int i = 0; i < 6000; ++i) {
        xml += "<item n=\"" + std::to_string(i) + "\" t=\"\xC3\xA9&amp;\">x\xE2\x82\xAC\xF0\x9F\x8C\xB3&e;";
        // The run of 0 to 6 filler letters shifts the following items by varying amounts, so that
        // characters of 2, 3 and 4 bytes meet the ends of pieces at different offsets.
        xml += std::string(static_cast<std::size_t>(i % 7), 'y') + "<![CDATA[<c>]]></item><!--" + std::to_string(i) +
               "-->\n";
    }
    xml += "</big>";
    TXMLParserXerces& parser = Load(xml);
    ASSERT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_OK);

    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    // The expected text is built by the Xerces serializer node by node, in memory, so it does not
    // pass through the code that writes the file in pieces.
    DOMLSSerializer* serializer = GetLSImplementation()->createLSSerializer();
    // The top-level nodes as the writer gives them, one line each, the file's declaration-less form;
    // the document type as the file has it.
    DOMDocument* document = root.GetDOMNode()->getOwnerDocument();
    std::u16string joined;
    for (DOMNode* node = document->getFirstChild(); node; node = node->getNextSibling()) {
        // The line feed goes between nodes only. Here that gives the document type, one line feed
        // and the root, just as the source has them; the item comments are inside the root and
        // come with it.
        joined += joined.empty() ? u"" : u"\n";
        if (node->getNodeType() == DOMNode::DOCUMENT_TYPE_NODE) {
            joined += u"<!DOCTYPE big [<!ENTITY e 'ent'>]>";
            continue;
        }
        XMLCh* part = serializer->writeToString(node);
        joined += part;
        // The string from writeToString belongs to the caller and must go back through
        // XMLString::release, as must the copy made by replicate below.
        XMLString::release(&part);
    }
    XMLCh* expected = XMLString::replicate(joined.c_str());
    const std::u16string text = ReadSavedText(m_folder / "out.xml");
    EXPECT_GT(ReadBytes(m_folder / "out.xml").size(), 4u * 65536u);  // many times a piece
    // A plain truth check prints only the size on failure; comparing with EXPECT_EQ would print
    // both texts, each of several hundred thousand characters.
    EXPECT_TRUE(text == expected) << text.size();
    XMLString::release(&expected);
    serializer->release();
}

// A file of several megabytes, read beside the parse in pieces: in each encoding, with an
// attribute edited in its first and in its last start tag, every other byte is saved as the file
// had it (tags laid out on several lines, attributes out of the DOM's order, forms the DOM writer
// would not keep, the white space and comments between the top-level nodes).
TEST_F(WritingTest, ALargeFileKeepsEveryByteButTheEditedValues) {
    constexpr int kItems = 20000;
    const auto text = [&](const std::u16string& encoding) {
        std::u16string xml = u"<?xml version=\"1.0\" encoding=\"" + encoding + u"\"?>\r\n<!-- top -->\r\n<r k='1'>\r\n";
        for (int i = 0; i < kItems; ++i) {
            const std::u16string n(std::u16string(u"0123456789").substr(0, 1 + i % 9));
            xml += u"  <item\r\n    n='" + n +
                   u"'  id=\"x&amp;\"><e></e>&#x20AC; caf\u00E9 <![CDATA[<c>]]><!--c--></item>\r\n";
        }
        return xml + u"  <last n='1'/>\r\n</r>\r\n<!-- after -->\r\n";
    };
    const auto encoded = [](const std::u16string& xml, const std::string& form) {
        std::string bytes = form == "UTF-16LE" ? "\xFF\xFE" : form == "UTF-16BE" ? "\xFE\xFF" : "";
        for (const char16_t unit : xml) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            if (form == "UTF-16LE") {
                bytes += {low, high};
            } else if (form == "UTF-16BE") {
                bytes += {high, low};
            } else if (form == "UTF-8" && unit >= 0x80) {
                bytes += {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
            } else {
                bytes += low;
            }
        }
        return bytes;
    };
    const std::pair<std::string, std::u16string> forms[] = {
        {"UTF-8", u"UTF-8"}, {"UTF-16LE", u"UTF-16"}, {"UTF-16BE", u"UTF-16"}, {"ISO-8859-1", u"ISO-8859-1"}};
    for (const auto& [form, declared] : forms) {
        SCOPED_TRACE(form);
        const std::u16string original = text(declared);
        TXMLParserXerces& parser = Load(encoded(original, form));
        TXMLNode root;
        TXMLNode attribute;
        ASSERT_EQ(parser.GetRoot(&root), XML_OK);
        ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
        ASSERT_EQ(parser.SetNodeValue(&attribute, u"2"), XML_OK);
        TXMLNode last;
        ASSERT_TRUE(parser.GetLastChild(&root, &last));
        while (last.GetDOMNode()->getNodeType() != DOMNode::ELEMENT_NODE)
            ASSERT_TRUE(parser.GetPrevSibling(&last, &last));
        ASSERT_TRUE(parser.GetAttribute(0, &last, &attribute));
        ASSERT_EQ(parser.SetNodeValue(&attribute, u"z"), XML_OK);
        ASSERT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_OK);
        std::u16string expected = original;
        expected.replace(expected.find(u"k='1'"), 5, u"k='2'");
        expected.replace(expected.rfind(u"n='1'"), 5, u"n='z'");
        EXPECT_TRUE(ReadBytes(m_folder / "out.xml") == encoded(expected, form));
    }
}

TEST_F(WritingTest, BufferHoldsDeclarationAndRootElementOnly) {
    TXMLParserXerces& parser = Load("<!--c--><?pi x?><a k='v'><b/></a><!--after-->");
    XMLCh* buffer = nullptr;
    unsigned length = 0;
    ASSERT_EQ(parser.SaveToBuffer(&buffer, &length), XML_OK);
    const std::u16string expected = u"<?xml version=\"1.0\"?>\n<a k='v'><b/></a>";
    // This stops the test on a wrong length, so that the fixed positions read below are known to
    // lie inside the buffer.
    ASSERT_EQ(length, expected.size());
    EXPECT_EQ(std::u16string(buffer, length), expected);
    EXPECT_EQ(buffer[21], u'\n');
    // The buffer ends with a zero unit that length does not count, so it can also be used as a
    // plain terminated string.
    EXPECT_EQ(buffer[length], u'\0');
    delete[] buffer;

    TXMLParserXerces& minimal = Load("<a/>");
    ASSERT_EQ(minimal.SaveToBuffer(&buffer, &length), XML_OK);
    // 22 units of declaration and line feed, then the 4 units of <a/>.
    EXPECT_EQ(length, 22u + 4u);
    EXPECT_EQ(std::u16string(buffer), u"<?xml version=\"1.0\"?>\n<a/>");
    delete[] buffer;
}

TEST_F(WritingTest, NoDocumentOrNoRootWritesNothing) {
    const fs::path existing = WriteFixture("existing.xml", "old content");
    XMLCh* buffer = nullptr;
    // An arbitrary value that must still be there at the end: failed calls may not touch the
    // length or the buffer pointer.
    unsigned length = 7;

    TXMLParserXerces empty(true);
    EXPECT_EQ(empty.SaveFile(ToU16(existing).c_str()), XML_NO_DOCUMENT);
    EXPECT_EQ(empty.SaveToBuffer(&buffer, &length), XML_NO_DOCUMENT);

    // This parser has a document but no root, unlike the one above, which has no document at all;
    // the two states answer different codes.
    TXMLParserXerces fresh(true);
    ASSERT_EQ(fresh.NewDocument(), XML_OK);
    EXPECT_EQ(fresh.SaveFile(ToU16(existing).c_str()), XML_NO_ROOT);
    EXPECT_EQ(fresh.SaveFile(PathOf("never.xml").c_str()), XML_NO_ROOT);
    EXPECT_EQ(fresh.SaveToBuffer(&buffer, &length), XML_NO_ROOT);
    // A null buffer pointer is answered before the missing root is: the same parser gave
    // XML_NO_ROOT one line earlier.
    EXPECT_EQ(fresh.SaveToBuffer(nullptr, &length), XML_NO_SERIALIZER);

    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(ReadBytes(existing), "old content");
    // The refused save to never.xml must not have created it, not even as an empty file.
    EXPECT_EQ(ListFolder(m_folder), "existing.xml;");
}

TEST_F(WritingTest, NewDocumentWithRootSaves) {
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.NewDocument(), XML_OK);
    TXMLNode root;
    root.SetName(u"root");
    root.SetValue(u"abc");
    ASSERT_EQ(parser.AddRoot(&root), XML_OK);
    ASSERT_EQ(parser.SaveFile(PathOf("new.xml").c_str()), XML_OK);
    EXPECT_EQ(ReadSavedText(m_folder / "new.xml"), std::u16string(kDeclaration) + u"<root>abc</root>");
}

TEST_F(WritingTest, OverwritingKeepsModeAndLeavesNoTrace) {
    // The old file is much longer than the 4 bytes that replace it, so any tail left from it would
    // show in the comparison.
    const fs::path target = WriteFixture("target.xml", std::string(10000, 'x'));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    TXMLParserXerces& parser = Load("<a/>");
    ASSERT_EQ(parser.SaveFile(ToU16(target).c_str()), XML_OK);
    EXPECT_EQ(ReadBytes(target), "<a/>");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permissions along with the set-user,
    // set-group and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ListFolder(m_folder), "source.xml;target.xml;");
}

TEST_F(WritingTest, SavingThroughASymbolicLinkWritesItsTarget) {
    fs::create_directory(m_folder / "real");
    const fs::path target = WriteFixture("real/target.xml", "old");
    fs::create_symlink("real/target.xml", m_folder / "link.xml");
    // This link points to a file that does not exist yet; saving through it must create
    // real/fresh.xml. Both link texts are relative and resolve from the folder of the link, not
    // from the working folder.
    fs::create_symlink("real/fresh.xml", m_folder / "dangling.xml");
    TXMLParserXerces& parser = Load("<a/>");
    ASSERT_EQ(parser.SaveFile(PathOf("link.xml").c_str()), XML_OK);
    ASSERT_EQ(parser.SaveFile(PathOf("dangling.xml").c_str()), XML_OK);
    // A save that renamed its new file over the name it was given would turn the link into a
    // regular file and leave the real target old.
    EXPECT_TRUE(fs::is_symlink(m_folder / "link.xml"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "dangling.xml"));
    EXPECT_EQ(Reparse(target), u"<a/>");
    EXPECT_EQ(Reparse(m_folder / "real" / "fresh.xml"), u"<a/>");
    EXPECT_EQ(ListFolder(m_folder / "real"), "fresh.xml;target.xml;");
}

TEST_F(WritingTest, UnwritableTargetsCannotBeOpenedAndTouchNothing) {
    // Tests run as root, which ignores permission bits: an unwritable place is made by a path
    // that leads through a regular file, or into /proc, where no one may create files.
    const fs::path existing = WriteFixture("existing.xml", "old content");
    fs::create_directory(m_folder / "folder.xml");
    // The link resolves to a path below the regular file existing.xml, so it can neither be
    // followed nor have its target created.
    fs::create_symlink("existing.xml/inside", m_folder / "bad-link.xml");
    TXMLParserXerces& parser = Load("<a/>");
    // The last name holds a lone surrogate, which has no valid UTF-8 form and so cannot become a
    // path.
    const std::u16string targets[] = {
        PathOf("missing/out.xml"), PathOf("folder.xml"),        PathOf("existing.xml/out.xml"),
        PathOf("bad-link.xml"),    u"/proc/tvq-model-test.xml", u"",
        u"bad\xD800surrogate.xml",
    };
    for (const std::u16string& target : targets) {
        EXPECT_EQ(parser.SaveFile(target.c_str()), XML_CANNOT_OPEN_OUTPUT) << target.size();
    }
    // Null is tried apart from the list because a std::u16string cannot hold it.
    EXPECT_EQ(parser.SaveFile(nullptr), XML_CANNOT_OPEN_OUTPUT);
    EXPECT_EQ(ReadBytes(existing), "old content");
    EXPECT_EQ(ListFolder(m_folder), "bad-link.xml;existing.xml;folder.xml;source.xml;");
    // A save aimed at a folder must not leave its file, finished or temporary, inside that folder.
    EXPECT_TRUE(fs::is_empty(m_folder / "folder.xml"));
}

TEST_F(WritingTest, FullDiskKeepsTheOldFile) {
    // 3000 bytes fit under the child's limit of 4096 while the 20007 bytes of the new document do
    // not, so the write fails only after part of it has been accepted.
    const std::string old(3000, 'o');
    const fs::path target = WriteFixture("target.xml", old);
    std::string big = "<a>";
    big += std::string(20000, 'x');
    big += "</a>";
    TXMLParserXerces& parser = Load(big);

    // The child can write at most 4096 bytes per file: the save runs out of space midway.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, which would end the process. With the
        // signal ignored, the write fails with an error instead and SaveFile can answer its code.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is set in the child alone, because it would otherwise hold for the files of
        // all later tests in this process.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(parser.SaveFile(ToU16(target).c_str()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status can be read only from a child that ended by itself, not from one killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), XML_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(ListFolder(m_folder), "source.xml;target.xml;");
}

TEST_F(WritingTest, RelativePathsSaveIntoTheWorkingFolder) {
    TXMLParserXerces& parser = Load("<a/>");
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder);
    const int result = parser.SaveFile(u"relative.xml");
    // The working folder belongs to the whole process. It is put back before the result is
    // checked, because a failing ASSERT returns at once and would leave later tests in this case's
    // folder.
    fs::current_path(previous);
    ASSERT_EQ(result, XML_OK);
    EXPECT_EQ(Reparse(m_folder / "relative.xml"), u"<a/>");
}

}  // namespace

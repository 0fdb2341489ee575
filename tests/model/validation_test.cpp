// Validation against the document's DTD or schemas, or a grammar chosen for it: each problem with
// its line, column, message and the element (or attribute) it belongs to; grammars that cannot be
// read are problems with their reason, and nothing is fetched from the network.

#include <filesystem>
#include <string>
#include <vector>

#include "model/doctypeinsertion.h"
#include "model/loadprogress.h"
#include "model/xmlcatalog.h"
#include "model/xmlvalidation.h"
#include "modeltestsupport.h"
#include "tests/support/loopbacklistener.h"
#include "tests/support/utf8.h"

namespace fs = std::filesystem;

namespace {

// Runs documents through one validator and compares what it reports, flattened to text, with exact
// expected lines. The fixture first writes its grammars to disk, since the documents name them by
// relative path; each run then writes the document, validates it by path or from bytes in memory,
// and checks the problems, the outcome or both. Further tests cover a grammar chosen by the
// caller, the document type inserted to carry a chosen DTD, the limits on depth and entity
// expansion, cancelling, and DTDs found through the system's catalog.
constexpr const char* kLibrarySchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="lib">
    <xs:complexType><xs:sequence>
      <xs:element name="book" maxOccurs="unbounded">
        <xs:complexType>
          <xs:sequence><xs:element name="title" type="xs:string"/><xs:element name="year" type="xs:int"/></xs:sequence>
          <xs:attribute name="id" type="xs:string" use="required"/>
          <xs:attribute name="kind">
            <xs:simpleType><xs:restriction base="xs:string">
              <xs:enumeration value="paper"/><xs:enumeration value="cloth"/>
            </xs:restriction></xs:simpleType>
          </xs:attribute>
        </xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
    <xs:key name="bookId"><xs:selector xpath="book"/><xs:field xpath="@id"/></xs:key>
  </xs:element>
</xs:schema>
)";

// Close to the schema but not equal to it, and the expected messages depend on the differences.
// Here lib may be empty, so <lib/> is valid, while the schema wants at least one book; year is
// plain text, so a year of 'x' passes; and id is of type ID, so a duplicate is reported on the
// attribute rather than on the element.
constexpr const char* kLibraryDtd = R"(<!ELEMENT lib (book*)>
<!ELEMENT book (title,year)>
<!ATTLIST book id ID #REQUIRED kind (paper|cloth) #IMPLIED>
<!ELEMENT title (#PCDATA)>
<!ELEMENT year (#PCDATA)>
)";

// A namespaced schema named by xsi:schemaLocation.
constexpr const char* kNotesSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:notes" xmlns="urn:notes"
           elementFormDefault="qualified">
  <xs:element name="notes"><xs:complexType><xs:sequence>
    <xs:element name="note" type="xs:string" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

// Goes inside a start tag, which must supply the space before it. The schema is named relatively,
// so the document has to lie beside lib.xsd.
constexpr const char* kXsiNoNamespace =
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="lib.xsd")";

// GoogleTest builds a new fixture for each test, so the grammar files are written again and the
// validator starts fresh every time.
class ValidationTest : public TModelTest {
protected:
    ValidationTest() {
        WriteFixture("lib.xsd", kLibrarySchema);
        WriteFixture("lib.dtd", kLibraryDtd);
        WriteFixture("notes.xsd", kNotesSchema);
        // Replacing zero characters inserts the import just before the lib element, as imports
        // must precede a schema's declarations. If the searched text is changed in the schema,
        // find returns npos and replace throws, failing every test of this fixture.
        WriteFixture("import.xsd", std::string(kLibrarySchema)
                                       .replace(std::string(kLibrarySchema).find("<xs:element name=\"lib\">"), 0,
                                                "<xs:import namespace=\"http://www.w3.org/XML/1998/namespace\"/>\n"));
    }

    // Each call writes the same doc.xml, so a later document replaces the earlier one. The null
    // second member means there are no bytes in memory and the file itself is read; the default
    // choice leaves the grammar to the document.
    TValidationResult Validate(const std::string& document, TGrammarChoice choice = {}) {
        return m_validator.Validate({PathOf(WriteFixture("doc.xml", document).filename().string()), nullptr}, choice);
    }

    // Shared by all the validations of one test, so a problem or grammar left over from one
    // document would show up in the expected text of the next.
    TXMLValidator m_validator;
};

// One line per problem: "line:column path[@attribute] message", the path as the indices of
// element children from the document element ("/" for the document element itself).
std::string Dump(const TValidationResult& result) {
    // Stays empty when there are no problems, which is how the tests spell a valid document.
    // Severity and outcome are not part of the text and have to be checked separately.
    std::string out;
    for (const TValidationProblem& problem : result.problems) {
        std::string path;
        // Indices count from 0 and start below the document element: {0, 1} becomes "/0/1", the
        // second child of the first child. An empty path is printed as "/".
        for (const std::uint32_t index : problem.elementPath) path += "/" + std::to_string(index);
        out += std::to_string(problem.line) + ":" + std::to_string(problem.column) + " " + (path.empty() ? "/" : path) +
               (problem.attribute.empty() ? "" : "@" + Utf8ReplacingInvalid(problem.attribute)) + " " +
               Utf8ReplacingInvalid(problem.message) + "\n";
    }
    return out;
}

TEST_F(ValidationTest, EachKindOfFaultIsListedOnItsItem) {
    const std::string schemaRoot = std::string("<lib ") + kXsiNoNamespace + ">\n";
    struct Case {
        const char* fault;
        std::string document;
        std::string problems;
    };
    // Columns point just past the markup at fault: <book id='a' kind='leather'> takes 28
    // characters, so its problem is at 2:29. Faults of content show at the parent's end tag, after
    // the child's own. One mistake can give two problems, as a missing id also leaves the key
    // without a value. Elements from an entity take no index, so after &e;<b/> the element d is
    // /1. A grammar that cannot be read has no place in the document and is given as 0:0.
    const std::vector<Case> cases = {
        {"valid against the schema", schemaRoot + "<book id='a'><title>T</title><year>1</year></book>\n</lib>", ""},
        {"wrong enumeration value",
         schemaRoot + "<book id='a' kind='leather'><title>T</title><year>1</year></book></lib>",
         "2:29 /0@kind value 'leather' not in enumeration\n"},
        {"missing required attribute", schemaRoot + "<book><title>T</title><year>1</year></book></lib>",
         "2:7 /0 missing required attribute 'id'\n"
         "2:44 /0 element 'lib' has identity constraint key with no value\n"},
        {"wrong type of content", schemaRoot + "<book id='a'><title>T</title><year>x</year></book></lib>",
         "2:44 /0/1 value 'x' does not match regular expression facet '[+\\-]?[0-9]+'\n"},
        {"duplicate key",
         schemaRoot + "<book id='a'><title>T</title><year>1</year></book>\n<book "
                      "id='a'><title>T</title><year>2</year></book></lib>",
         "3:14 /1 element 'lib' declares duplicate identity constraint key values\n"},
        {"wrong order", schemaRoot + "<book id='a'><year>1</year><title>T</title></book></lib>",
         "2:51 /0 element 'year' is not allowed for content model '(title,year)'\n"},
        {"unknown element", schemaRoot + "<book id='a'><title>T</title><year>1</year></book><shelf/></lib>",
         "2:59 /1 no declaration found for element 'shelf'\n"
         "2:65 / element 'shelf' is not allowed for content model '(book+)'\n"},
        {"DTD: valid", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book id='a'><title>T</title><year>1</year></book></lib>",
         ""},
        {"DTD: enumeration, duplicate ID, order",
         "<!DOCTYPE lib SYSTEM 'lib.dtd'>\n<lib>\n<book id='a' kind='x'><title>T</title><year>1</year></book>\n"
         "<book id='a'><year>1</year><title>T</title></book>\n</lib>",
         "3:23 /0@kind value 'x' for attribute 'kind' does not match its type's defined enumeration or notation list\n"
         "4:14 /1@id ID value 'a' has already been used\n"
         "4:51 /1 element 'year' is not allowed for content model '(title,year)'\n"},
        {"internal subset", "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]><a><c/></a>",
         "1:57 /0 no declaration found for element 'c'\n1:61 / element 'c' is not allowed for content model '(b)'\n"},
        {"elements from an entity belong to the element holding the reference",
         "<!DOCTYPE a [<!ELEMENT a (b)*><!ELEMENT b EMPTY><!ENTITY e '<c x=\"1\"/>'>]><a>&e;<b/><d/></a>",
         "1:81 / no declaration found for element 'c'\n1:81 / attribute 'x' is not declared for element 'c'\n"
         "1:89 /1 no declaration found for element 'd'\n1:93 / element 'c' is not allowed for content model '(b)*'\n"},
        {"namespaced schema by xsi:schemaLocation",
         "<notes xmlns='urn:notes' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
         "xsi:schemaLocation='urn:notes notes.xsd'><note>a</note><para/></notes>",
         "1:142 /1 no declaration found for element 'para'\n"
         "1:150 / element 'para' is not allowed for content model '(note+)'\n"},
        {"an import that names only its namespace reads nothing",
         "<lib xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='import.xsd'/>",
         "1:104 / element 'lib' is not allowed for content model '(book+)'\n"},
        {"missing schema",
         "<lib xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='gone.xsd'/>",
         "0:0 / no such file: gone.xsd\n"},
        {"missing DTD", "<!DOCTYPE lib SYSTEM 'gone.dtd'><lib/>", "0:0 / no such file: gone.dtd\n"},
        {"not well-formed", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book></lib>",
         "1:43 /0 missing required attribute 'id'\n1:45 /0 expected end of tag 'book'\n"},
    };
    for (const Case& c : cases) {
        const TValidationResult result = Validate(c.document);
        EXPECT_EQ(Dump(result), c.problems) << c.fault;
        // A single problem of whatever kind makes the outcome Invalid, including a grammar file
        // that is missing.
        EXPECT_EQ(result.outcome, c.problems.empty() ? EValidationOutcome::Valid : EValidationOutcome::Invalid)
            << c.fault;
    }
}

TEST_F(ValidationTest, ADocumentWithoutGrammarSaysSo) {
    EXPECT_EQ(Validate("<?xml version='1.0'?><lib><x/></lib>").outcome, EValidationOutcome::NoGrammar);
    // Only the local name matches here: the prefix q is bound to urn:q, not to the schema instance
    // namespace, so the attribute names no schema.
    EXPECT_EQ(Validate("<lib xmlns:q='urn:q' q:schemaLocation='a b'/>").outcome, EValidationOutcome::NoGrammar);
}

// The addresses lead to a listener on this machine, so an attempted fetch would be counted instead
// of going unnoticed.
TEST_F(ValidationTest, NetworkGrammarsAreProblemsAndNeverFetched) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.IsListening());
    const std::string http = "http://" + listener.Address();
    const std::vector<std::string> documents = {
        "<!DOCTYPE lib SYSTEM '" + http + "/lib.dtd'><lib/>",
        // With an internal subset the parser asks for the DTD twice; it is one problem.
        "<!DOCTYPE lib PUBLIC '-//x//y//EN' '" + http + "/lib.dtd' [<!ENTITY e 'x'>]><lib>&e;</lib>",
        "<lib xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='" + http +
            "/lib.xsd'/>",
    };
    for (const std::string& document : documents) {
        const TValidationResult result = Validate(document);
        // Asserted rather than expected, because the next check reads problems[0].
        ASSERT_EQ(result.problems.size(), 1u) << Dump(result);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Stopping at "/lib." lets it serve both the DTD and the schema addresses.
        EXPECT_EQ(Utf8ReplacingInvalid(result.problems[0].message).rfind("not a local file: " + http + "/lib.", 0), 0u)
            << Dump(result);
    }
    TGrammarChoice chosen{EGrammarKind::Schema, ToU16(http + "/lib.xsd")};
    EXPECT_EQ(Dump(Validate("<lib/>", chosen)), "0:0 / not a local file: " + http + "/lib.xsd\n");
    // Checked last, so that the count covers the three documents and the chosen schema.
    EXPECT_EQ(listener.Connections(), 0u);
}

TEST_F(ValidationTest, AChosenGrammarTakesThePlaceOfTheDocumentsOwn) {
    const std::string wrongBook = "<lib>\n<book id='a' kind='x'><title>T</title></book></lib>";
    const TGrammarChoice dtd{EGrammarKind::DTD, PathOf("lib.dtd")};
    const TGrammarChoice schema{EGrammarKind::Schema, PathOf("lib.xsd")};
    // Without a document type of its own: the chosen DTD's, the columns as the file has them.
    EXPECT_EQ(
        Dump(Validate("<?xml version='1.0'?>" + wrongBook, dtd)),
        "2:23 /0@kind value 'x' for attribute 'kind' does not match its type's defined enumeration or notation list\n"
        "2:46 /0 missing elements in content model '(title,year)'\n");
    // No other.dtd is written by the fixture. Getting the same two problems as before, with no "no
    // such file" line, shows that the document's own DTD is not looked for once another is chosen.
    EXPECT_EQ(
        Dump(Validate("<!DOCTYPE lib SYSTEM 'other.dtd'>" + wrongBook, dtd)),
        "2:23 /0@kind value 'x' for attribute 'kind' does not match its type's defined enumeration or notation list\n"
        "2:46 /0 missing elements in content model '(title,year)'\n");
    EXPECT_EQ(Dump(Validate(wrongBook, schema)),
              "2:23 /0@kind value 'x' not in enumeration\n"
              "2:46 /0 missing elements in content model '(title,year)'\n");
    // The upper-case extension shows that case is ignored.
    EXPECT_EQ(GrammarKindOfPath(u"/x/Fonts.DTD"), EGrammarKind::DTD);
    EXPECT_EQ(GrammarKindOfPath(u"/x/a.xsd"), EGrammarKind::Schema);
}

TEST_F(ValidationTest, BytesToSaveAreValidatedInPlaceOfTheFile) {
    WriteFixture("doc.xml", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib/>");
    // UTF-16 as a new document is saved, with a chosen DTD that needs a document type put in.
    const auto pBytes = std::make_shared<const std::string>(Utf16Le("<?xml version=\"1.0\"?><lib><x/></lib>"));
    // The file on disk is valid against its DTD, so problems can come only from the bytes. The
    // path is still passed along with them.
    const TValidationResult result =
        m_validator.Validate({PathOf("doc.xml"), pBytes}, {EGrammarKind::DTD, PathOf("lib.dtd")});
    // Columns count characters of the bytes as given, not bytes and not the inserted document
    // type: the declaration takes 21, <lib> 5 and <x/> 4, so the problem after x is at 31.
    EXPECT_EQ(Dump(result),
              "1:31 /0 no declaration found for element 'x'\n"
              "1:37 / element 'x' is not allowed for content model '(book)*'\n");
}

// Column and length count characters in whatever encoding: the 21 characters of the declaration
// put the insertion at column 22 in UTF-8 and UTF-16 alike, and a byte order mark adds nothing.
// The default length of 27 is that of <!DOCTYPE a SYSTEM "x.dtd">; the name that loses its quote
// is one character longer, hence 28.
TEST(DoctypeInsertionTest, TheDocumentTypeGoesAfterTheDeclarationInTheDocumentsEncoding) {
    struct Case {
        std::string document;
        std::u16string systemId;
        std::string bytes;
        unsigned column;
        unsigned length = 27;
    };
    const Case cases[] = {
        {"<a/>", u"x.dtd", "<!DOCTYPE a SYSTEM \"x.dtd\"><a/>", 1},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\n<a/>", u"x.dtd",
         "\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE a SYSTEM \"x.dtd\">\n<a/>", 22},
        {Utf16Be("<?xml version='1.0'?><a/>"), u"x.dtd",
         Utf16Be("<?xml version='1.0'?><!DOCTYPE a SYSTEM \"x.dtd\"><a/>"), 22},
        // A quote cannot stand in the system literal.
        {"<a/>", u"q\"x.dtd", "<!DOCTYPE a SYSTEM \"qx.dtd\"><a/>", 1, 28},
    };
    for (const Case& c : cases) {
        const TDoctypeInsertion insertion = InsertDoctype(c.document, u"a", c.systemId);
        EXPECT_EQ(insertion.bytes, c.bytes) << c.document;
        EXPECT_EQ(insertion.line, 1u);
        EXPECT_EQ(insertion.column, c.column) << c.document;
        EXPECT_EQ(insertion.length, c.length) << c.document;
    }
}

TEST_F(ValidationTest, LimitsAndCancelStopTheValidation) {
    // ANY lets a nest in itself without a validity problem, so the depth limit is what ends this
    // parse. The tags are never closed, and the limit must be met before the end of the text is.
    std::string deep = "<!DOCTYPE a [<!ELEMENT a ANY>]>";
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    const TValidationResult tooDeep = Validate(deep);
    ASSERT_FALSE(tooDeep.problems.empty());
    EXPECT_EQ(tooDeep.problems.back().severity, EProblemSeverity::Fatal);
    EXPECT_EQ(Utf8ReplacingInvalid(tooDeep.problems.back().message), "nesting deeper than 4,096 levels");

    // Each entity refers ten times to the one before, so &e9; would need 1 + 10 + ... + 10^9 =
    // 1,111,111,111 expansions from a document of well under a kilobyte. The limit has to act
    // during expansion, not on the size of the file.
    std::string bomb = "<!DOCTYPE a [<!ELEMENT a ANY><!ENTITY e0 'lol'>";
    for (int i = 1; i < 10; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "'>";
    }
    const TValidationResult expanded = Validate(bomb + "]><a>&e9;</a>");
    ASSERT_FALSE(expanded.problems.empty());
    EXPECT_EQ(expanded.problems.back().severity, EProblemSeverity::Fatal);
    EXPECT_EQ(Utf8ReplacingInvalid(expanded.problems.back().message), "more than 100,000 entity expansions");

    std::string big = "<!DOCTYPE a [<!ELEMENT a ANY>]><a>";
    for (int i = 0; i < 5000; ++i) big += "<a/>";
    TLoadProgress progress;
    // Cancelled before the validation starts, so the result does not depend on timing. The
    // document itself is valid, so Cancelled cannot be confused with a fault found in it.
    progress.Cancel();
    EXPECT_EQ(m_validator
                  .Validate({PathOf(WriteFixture("big.xml", big + "</a>").filename().string()), nullptr}, {}, &progress)
                  .outcome,
              EValidationOutcome::Cancelled);
}

TEST_F(ValidationTest, SystemGrammarsValidateRealDocuments) {
    const fs::path fonts = "/usr/share/xml/fontconfig/fonts.dtd";
    const fs::path xhtml = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd";
    if (!fs::exists(fonts) || !fs::exists(xhtml)) GTEST_SKIP() << "the system's DTDs are not installed";
    // Has to come before the XHTML page is validated, whose DTD is named by an http address.
    TXMLCatalog::UseCatalogFile("/etc/xml/catalog");
    EXPECT_EQ(Dump(Validate("<!DOCTYPE fontconfig SYSTEM 'file://" + fonts.string() +
                            "'><fontconfig><dir>/x</dir><alias><family>a</family></alias></fontconfig>")),
              "");
    EXPECT_EQ(Dump(Validate("<!DOCTYPE fontconfig SYSTEM 'file://" + fonts.string() +
                            "'><fontconfig><dir prefix='nowhere'>/x</dir></fontconfig>")),
              "1:108 /0@prefix value 'nowhere' for attribute 'prefix' does not match its type's defined enumeration "
              "or notation list\n");
    // Through the catalog: the public identifier maps to the local copy.
    const std::string page =
        "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "
        "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>\n<html xmlns='http://www.w3.org/1999/xhtml'>"
        "<head><title>t</title></head><body><p>x</p>";
    // No problems at all means that the http address was never tried as it stands, since that
    // would have been reported as not a local file.
    EXPECT_EQ(Dump(Validate(page + "</body></html>")), "");
    // The page is left open inside body, so blink follows p as its second child: /1/1 is body,
    // then blink.
    EXPECT_EQ(Dump(Validate(page + "<blink/></body></html>")),
              "2:95 /1/1 no declaration found for element 'blink'\n"
              "2:102 /1 element 'blink' is not allowed for content model "
              "'(p|h1|h2|h3|h4|h5|h6|div|ul|ol|dl|pre|hr|blockquote|address|fieldset|table|form|noscript|ins|del|"
              "script)*'\n");
}

}  // namespace

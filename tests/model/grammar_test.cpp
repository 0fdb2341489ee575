// What a document's grammar allows where: the elements offered at a place of the tree (given the
// parent and the siblings before it), the attributes an element may still take (required ones
// first) and the values of their types, read from a DTD or an XML Schema the document names or
// the user chose.

#include <string>
#include <vector>

#include "model/grammarreader.h"
#include "modeltestsupport.h"
#include "tests/support/utf8.h"

namespace {

// Element content, mixed content, EMPTY, ANY, required, defaulted and enumerated attributes.
constexpr const char* kDocDtd = R"(<!ELEMENT doc (head, body)>
<!ELEMENT head (title, meta*)>
<!ELEMENT title (#PCDATA)>
<!ELEMENT meta EMPTY>
<!ATTLIST meta name CDATA #REQUIRED content CDATA #IMPLIED>
<!ELEMENT body (p | list)+>
<!ELEMENT p (#PCDATA | em | a)*>
<!ELEMENT em (#PCDATA)>
<!ELEMENT a (#PCDATA)>
<!ATTLIST a target (self|blank) "self" href CDATA #REQUIRED lang CDATA #FIXED "en">
<!ELEMENT list (item+)>
<!ELEMENT item ANY>
)";

// A sequence with an optional choice, a substitution group with an abstract head, an "all"
// group, a boolean, a fixed value, enumerations on an attribute and on an element's text.
constexpr const char* kShopSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:shop" xmlns="urn:shop"
           elementFormDefault="qualified">
  <xs:element name="order">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="customer" type="xs:string"/>
        <xs:choice minOccurs="0">
          <xs:element name="pickup"><xs:complexType/></xs:element>
          <xs:element name="address" type="xs:string"/>
        </xs:choice>
        <xs:element ref="item" maxOccurs="unbounded"/>
        <xs:element name="note" type="xs:string" minOccurs="0"/>
      </xs:sequence>
      <xs:attribute name="paid" type="xs:boolean" default="false"/>
      <xs:attribute name="id" type="xs:ID" use="required"/>
      <xs:attribute name="currency" type="xs:string" fixed="EUR"/>
      <xs:attribute name="channel">
        <xs:simpleType><xs:restriction base="xs:string">
          <xs:enumeration value="web"/><xs:enumeration value="phone"/>
        </xs:restriction></xs:simpleType>
      </xs:attribute>
    </xs:complexType>
  </xs:element>
  <xs:element name="item" type="itemType" abstract="true"/>
  <xs:element name="book" type="itemType" substitutionGroup="item"/>
  <xs:element name="disc" type="itemType" substitutionGroup="item"/>
  <xs:complexType name="itemType">
    <xs:all>
      <xs:element name="title" type="xs:string"/>
      <xs:element name="size" minOccurs="0">
        <xs:simpleType><xs:restriction base="xs:string">
          <xs:enumeration value="S"/><xs:enumeration value="M"/><xs:enumeration value="L"/>
        </xs:restriction></xs:simpleType>
      </xs:element>
    </xs:all>
    <xs:attribute name="qty" type="xs:positiveInteger" use="required"/>
  </xs:complexType>
</xs:schema>
)";

// The location pairs the namespace with shop.xsd, which the fixture writes beside the document.
// The order lacks the item its schema demands, yet the tests expect a full model: the grammar is
// read whether or not the document is valid.
constexpr const char* kShopDocument =
    R"(<order xmlns="urn:shop" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xsi:schemaLocation="urn:shop shop.xsd" id="o1"><customer>C</customer></order>)";

// Gives every name the same namespace; the DTD tests pass an empty one. Each char is widened by
// itself, which is right for the ASCII names used here.
std::vector<TGrammarName> Names(const std::u16string& ns, const std::vector<std::string>& locals) {
    std::vector<TGrammarName> names;
    for (const std::string& local : locals) names.push_back({ns, std::u16string(local.begin(), local.end())});
    return names;
}

// Resolves the indexes through the model that returned them and keeps their order, so comparing
// the strings checks the order of the offer as well. An empty offer gives an empty string.
std::string Joined(const TGrammarModel& model, const std::vector<std::size_t>& elements) {
    std::string out;
    for (std::size_t index : elements)
        out += (out.empty() ? "" : " ") + Utf8ReplacingInvalid(model.Element(index).name.local);
    return out;
}

std::string JoinedWords(const std::vector<std::u16string>& words) {
    std::string out;
    for (const std::u16string& word : words) out += (out.empty() ? "" : " ") + Utf8ReplacingInvalid(word);
    return out;
}

// The attributes offered, a required one marked with "*", a default or fixed value after "=".
std::string Joined(const std::vector<const TGrammarAttribute*>& attributes) {
    // For the DTD's element a this gives "href* target=self lang==en": one equals sign for a
    // default the user may change, two for a fixed value. An attribute with no value, or an empty
    // one, shows its name alone.
    std::string out;
    for (const TGrammarAttribute* pAttribute : attributes) {
        out += (out.empty() ? "" : " ") + Utf8ReplacingInvalid(pAttribute->name.local) +
               (pAttribute->bRequired ? "*" : "");
        if (!pAttribute->value.empty())
            out += (pAttribute->bFixed ? "==" : "=") + Utf8ReplacingInvalid(pAttribute->value);
    }
    return out;
}

class GrammarTest : public TModelTest {
protected:
    // Both grammars are on disk before any document is read, since the documents name them by
    // relative paths.
    GrammarTest() {
        WriteFixture("doc.dtd", kDocDtd);
        WriteFixture("shop.xsd", kShopSchema);
    }

    // Overwrites doc.xml at each call, beside the grammar files. With the choice left out, the
    // grammar is the one the document itself names.
    TGrammarModel Read(const std::string& document, TGrammarChoice choice = {}) {
        return m_reader.Read({PathOf(WriteFixture("doc.xml", document).filename().string()), nullptr}, choice);
    }

    // The element reached from the document element down the path of names.
    static std::size_t Reach(const TGrammarModel& model, const std::vector<TGrammarName>& path) {
        // Only the first name is looked up among the global declarations; each later one is looked
        // up as a child of the element before it. That is how local schema elements such as size
        // are reached, and how book is found below order, whose content names only item. The walk
        // stops at the first name not found, which fails the test; index 0 is then returned just
        // to let it run on.
        std::optional<std::size_t> element = model.FindGlobal(path.front());
        for (std::size_t i = 1; element && i < path.size(); ++i) element = model.FindChild(*element, path[i]);
        EXPECT_TRUE(element.has_value());
        return element.value_or(0);
    }

    TGrammarReader m_reader;
};

struct TPlaceCase {
    std::vector<std::string> path;    // from the document element to the parent
    std::vector<std::string> before;  // the siblings before the place
    // The expected names in the order they are offered, separated by blanks; empty when nothing
    // may stand there.
    std::string offered;
};

TEST_F(GrammarTest, DtdOffersTheElementsItsContentModelsAllowAtEachPlace) {
    // The document is a bare root, since the places are described by the cases and not taken from
    // its tree.
    const TGrammarModel model = Read("<!DOCTYPE doc SYSTEM 'doc.dtd'><doc/>");
    ASSERT_FALSE(model.IsEmpty());
    EXPECT_FALSE(model.HasNamespaces());
    // After body alone, doc still waits for its head, so head is offered and not the end of the
    // content. meta* offers meta again after two of them, and (p | list)+ offers both names
    // however many came before. Content models offer names in the order they declare them; ANY
    // offers all ten declared elements in alphabetical order.
    const std::vector<TPlaceCase> cases = {
        {{"doc"}, {}, "head"},
        {{"doc"}, {"head"}, "body"},
        {{"doc"}, {"head", "body"}, ""},
        {{"doc"}, {"body"}, "head"},  // a misplaced sibling is passed over
        {{"doc", "head"}, {}, "title"},
        {{"doc", "head"}, {"title"}, "meta"},
        {{"doc", "head"}, {"title", "meta", "meta"}, "meta"},
        {{"doc", "body"}, {"p", "list"}, "p list"},
        {{"doc", "body", "p"}, {"em", "a", "em"}, "em a"},
        {{"doc", "head", "title"}, {}, ""},                                                     // text only
        {{"doc", "head", "meta"}, {}, ""},                                                      // EMPTY
        {{"doc", "body", "list", "item"}, {"p"}, "a body doc em head item list meta p title"},  // ANY
    };
    for (const TPlaceCase& place : cases) {
        SCOPED_TRACE(place.path.back() + " after " + std::to_string(place.before.size()));
        const std::size_t parent = Reach(model, Names({}, place.path));
        EXPECT_EQ(Joined(model, model.AllowedChildren(parent, Names({}, place.before))), place.offered);
    }
    // A DTD has no notion of a root of its own: any element it declares can be the document
    // element.
    EXPECT_EQ(Joined(model, model.AllowedRoots()), "a body doc em head item list meta p title");
}

TEST_F(GrammarTest, DtdOffersAttributesNotYetPresentRequiredFirstWithTheirValues) {
    const TGrammarModel model = Read("<!DOCTYPE doc SYSTEM 'doc.dtd'><doc/>");
    const std::size_t a = Reach(model, Names({}, {"doc", "body", "p", "a"}));
    // target is declared before href but comes after it, because href is required. The optional
    // ones keep the order of their declaration.
    EXPECT_EQ(Joined(model.AllowedAttributes(a, {})), "href* target=self lang==en");
    // Attributes already present drop out, a required one like any other, which leaves target
    // alone.
    EXPECT_EQ(Joined(model.AllowedAttributes(a, Names({}, {"href", "lang"}))), "target=self");
    // Stops the test on a null pointer, since the next line dereferences the result.
    ASSERT_NE(model.FindAttribute(a, {{}, u"target"}), nullptr);
    EXPECT_EQ(JoinedWords(model.FindAttribute(a, {{}, u"target"})->values), "self blank");
    // CDATA limits the value to no list, so there is nothing to propose; the attribute itself is
    // still found, unlike the unknown one below.
    EXPECT_TRUE(model.FindAttribute(a, {{}, u"href"})->values.empty());
    EXPECT_EQ(model.FindAttribute(a, {{}, u"nosuch"}), nullptr);
    const std::size_t meta = Reach(model, Names({}, {"doc", "head", "meta"}));
    EXPECT_EQ(Joined(model.AllowedAttributes(meta, {})), "name* content");
}

TEST_F(GrammarTest, SchemaOffersSequencesChoicesSubstitutesAndAllGroups) {
    const TGrammarModel model = Read(kShopDocument);
    ASSERT_FALSE(model.IsEmpty());
    EXPECT_TRUE(model.HasNamespaces());
    const std::u16string ns = u"urn:shop";
    // After customer the choice is optional, so its two branches and the item that follows it are
    // offered together; item is abstract and appears as book and disc. Once pickup is there the
    // choice is used up. After a disc, more items may follow without limit, or the optional note,
    // which ends the order. In book the "all" group takes its members in any order: size first
    // leaves title.
    const std::vector<TPlaceCase> cases = {
        {{"order"}, {}, "customer"},
        {{"order"}, {"customer"}, "pickup address book disc"},
        {{"order"}, {"customer", "pickup"}, "book disc"},
        {{"order"}, {"customer", "address", "disc"}, "book disc note"},
        {{"order"}, {"customer", "book", "note"}, ""},
        {{"order", "book"}, {}, "title size"},
        {{"order", "book"}, {"size"}, "title"},
        {{"order", "disc"}, {"title", "size"}, ""},
        {{"order", "pickup"}, {}, ""},
    };
    for (const TPlaceCase& place : cases) {
        SCOPED_TRACE(place.path.back() + " after " + std::to_string(place.before.size()));
        const std::size_t parent = Reach(model, Names(ns, place.path));
        EXPECT_EQ(Joined(model, model.AllowedChildren(parent, Names(ns, place.before))), place.offered);
    }
    // The abstract head stands only through its members.
    EXPECT_EQ(Joined(model, model.AllowedRoots()), "book disc order");
}

TEST_F(GrammarTest, SchemaOffersAttributesAndTheValuesOfTheirTypes) {
    const TGrammarModel model = Read(kShopDocument);
    const std::u16string ns = u"urn:shop";
    const std::size_t order = Reach(model, Names(ns, {"order"}));
    // id is declared second and moves to the front as the only required attribute; paid, currency
    // and channel follow in declared order.
    EXPECT_EQ(Joined(model.AllowedAttributes(order, {})), "id* paid=false currency==EUR channel");
    EXPECT_EQ(Joined(model.AllowedAttributes(order, {{{}, u"id"}, {{}, u"paid"}})), "currency==EUR channel");
    // The two words are proposed for xs:boolean, although the type also accepts 1 and 0.
    EXPECT_EQ(JoinedWords(model.FindAttribute(order, {{}, u"paid"})->values), "true false");
    EXPECT_EQ(JoinedWords(model.FindAttribute(order, {{}, u"channel"})->values), "web phone");
    // xs:ID takes free names, so the list is empty even though the attribute is required.
    EXPECT_TRUE(model.FindAttribute(order, {{}, u"id"})->values.empty());
    const std::size_t size = Reach(model, Names(ns, {"order", "book", "size"}));
    // size is an element, not an attribute: its enumeration limits its text, so the values hang on
    // the element itself.
    EXPECT_EQ(model.Element(size).content, EGrammarContent::Text);
    EXPECT_EQ(JoinedWords(model.Element(size).values), "S M L");
    // qty is declared on itemType, not on disc, so it has to arrive through the type of the
    // substitute.
    EXPECT_EQ(Joined(model.AllowedAttributes(Reach(model, Names(ns, {"order", "disc"})), {})), "qty*");
}

TEST_F(GrammarTest, TheGrammarComesFromWhereTheDocumentOrTheUserSays) {
    struct Case {
        const char* where;
        std::string document;
        // A kind and a path the user picked; left empty, the document's own reference counts.
        TGrammarChoice choice;
        std::string roots;
    };
    // Every way of having no usable grammar (none named, one on the network, a missing file, a
    // document that does not parse) ends in a model that offers nothing, not in an error. A choice
    // wins over what the document names: the document with a DTD yields the schema's roots.
    const std::vector<Case> cases = {
        {"internal subset", "<!DOCTYPE r [<!ELEMENT r (s)><!ELEMENT s EMPTY>]><r/>", {}, "r s"},
        {"chosen DTD over none named",
         "<doc/>",
         {EGrammarKind::DTD, PathOf("doc.dtd")},
         "a body doc em head item list meta p title"},
        {"chosen schema over the document's DTD",
         "<!DOCTYPE doc SYSTEM 'doc.dtd'><doc/>",
         {EGrammarKind::Schema, PathOf("shop.xsd")},
         "book disc order"},
        {"no grammar named", "<doc/>", {}, ""},
        {"a DTD that is not a local file", "<!DOCTYPE doc SYSTEM 'http://127.0.0.1:9/doc.dtd'><doc/>", {}, ""},
        {"a schema that does not exist", "<doc/>", {EGrammarKind::Schema, PathOf("missing.xsd")}, ""},
        {"a document that is not XML", "not xml at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const TGrammarModel model = Read(c.document, c.choice);
        // The list of roots serves as a fingerprint: the internal subset, the DTD and the schema
        // each give a different one, so it tells which grammar was read.
        EXPECT_EQ(Joined(model, model.AllowedRoots()), c.roots);
    }
}

}  // namespace

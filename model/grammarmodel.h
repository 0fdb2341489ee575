#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a DTD or XML Schema allows where, as plain data read once from the grammar
// (model/grammarreader.h) and asked while the user edits: the elements that may stand at a place
// of the tree, the attributes an element may carry, the values an attribute may take. The model
// holds no object of the XML library and may be read from any thread once made.
//
// Content models are matched as the grammar writes them, with one simplification: a particle
// that may occur more than once may occur any number of times, and one that must occur several
// times counts as occurring once (a bound like "2 to 5" is not counted). An "all" group takes its
// members in any order, each once. Costs: a lookup walks the content model of one element and
// the siblings before the place once; nothing is cached between lookups.

// A name as the grammar declares it: for a DTD the whole name as written ("xsl:template") with
// an empty namespace; for a schema the namespace and the local name.
struct TGrammarName {
    std::u16string ns;
    std::u16string local;
    bool operator==(const TGrammarName&) const = default;
};

struct TGrammarAttribute {
    TGrammarName name;
    bool bRequired = false;
    bool bFixed = false;
    // The default or fixed value; empty when the grammar gives none.
    std::u16string value;
    // The values the attribute's type allows when it lists them: an enumeration, a notation or
    // a boolean; empty for any other type.
    std::vector<std::u16string> values;
};

enum class EGrammarContent {
    Empty,     // no content at all
    Any,       // any declared element, and text
    Mixed,     // text and the elements of the model, in any order
    Elements,  // the elements of the model, in its order, no text
    Text,      // text only (a simple type)
};

// One particle of a content model. kind Element names an element of the model by its index.
struct TGrammarParticle {
    enum class EKind { Element, Any, Sequence, Choice, All };
    EKind kind = EKind::Sequence;
    std::size_t element = 0;
    bool bOptional = false;  // may occur no time
    bool bRepeats = false;   // may occur more than once
    std::vector<TGrammarParticle> children;
};

struct TGrammarElement {
    TGrammarName name;
    EGrammarContent content = EGrammarContent::Any;
    TGrammarParticle model;
    std::vector<TGrammarAttribute> attributes;
    // The values of its text when its type lists them (an enumeration, a boolean).
    std::vector<std::u16string> values;
    // Declared at the top of the grammar (every element of a DTD), so it may be the document
    // element and stands wherever a wildcard does.
    bool bGlobal = true;
    // Stands only through the members of its substitution group.
    bool bAbstract = false;
    // The elements that may stand in its place (its substitution group), by index.
    std::vector<std::size_t> substitutes;
};

class TGrammarModel {
public:
    TGrammarModel() = default;
    explicit TGrammarModel(std::vector<TGrammarElement> elements, bool bNamespaces);

    bool IsEmpty() const { return m_elements.empty(); }
    // True for an XML Schema grammar: names carry namespaces; false for a DTD.
    bool HasNamespaces() const { return m_bNamespaces; }
    std::size_t ElementCount() const { return m_elements.size(); }
    // index must be below ElementCount().
    const TGrammarElement& Element(std::size_t index) const { return m_elements[index]; }

    // The global element declared with name; none when there is no such element.
    std::optional<std::size_t> FindGlobal(const TGrammarName& name) const;
    // The element named name as a child of parent: the one its content model names, else the
    // global one; none when the grammar declares neither.
    std::optional<std::size_t> FindChild(std::size_t parent, const TGrammarName& name) const;
    // The elements that may be the document element: the global ones that are not abstract.
    std::vector<std::size_t> AllowedRoots() const;
    // The elements that may follow the children named before, in that order, in parent; in the
    // order of the content model, each once. A child the model has no place for is passed over,
    // as if absent. Empty for an element with empty or text content.
    std::vector<std::size_t> AllowedChildren(std::size_t parent, const std::vector<TGrammarName>& before) const;
    // The attributes of element not among present: the required ones first, then the others,
    // each in the order the grammar declares them.
    std::vector<const TGrammarAttribute*> AllowedAttributes(std::size_t element,
                                                            const std::vector<TGrammarName>& present) const;
    // The attribute of element named name; null when it declares none such.
    const TGrammarAttribute* FindAttribute(std::size_t element, const TGrammarName& name) const;

private:
    // Whether the element at index stands for name, itself or through its substitution group;
    // the one that does.
    std::optional<std::size_t> Matching(std::size_t index, const TGrammarName& name) const;
    void AddStanding(std::size_t index, std::vector<std::size_t>& out, std::vector<bool>& seen) const;

    std::vector<TGrammarElement> m_elements;
    bool m_bNamespaces = false;
};

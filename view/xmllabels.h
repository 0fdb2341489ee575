// The vocabulary of the XML tree's labels. An element item reads "name" or "name=value", an
// attribute item "name=value"; under every element item stand the group items "Attributes" and
// "Child Nodes ...". Labels are compared whole and case-sensitively.
#pragma once

#include "model/shownnodes.h"

#include <optional>
#include <string>
#include <string_view>

// Joins a name and a value in a label.
inline constexpr char16_t g_szSeparator[] = u"=";
// Label of an element's attribute group item.
inline constexpr char16_t g_szAttributesLabel[] = u"Attributes";
// Label of an element's child group item.
inline constexpr char16_t g_szChildNodesLabel[] = u"Child Nodes ...";
// Name of a child item that holds its element's text ("#text=value") instead of an element.
inline constexpr char16_t g_szTextItemName[] = u"#text";
// Names of the items that stand for a comment ("#comment=text"), a CDATA section
// ("#cdata=text") and, with g_szTextItemName, a text node while the tree shows every kind of
// node; a processing instruction reads "?target=data" (or "?target" without data).
inline constexpr char16_t g_szCommentItemName[] = u"#comment";
inline constexpr char16_t g_szCDataItemName[] = u"#cdata";
inline constexpr char16_t g_chInstructionMark = u'?';
// Why an element item with attributes or child nodes does not become a text item.
inline constexpr char16_t g_szCantMakeText[] = u"Can't Make Text of an Item with Attributes or Child Nodes";
// A label that, like the two group labels, is never edited, deleted or given children.
inline constexpr char16_t g_szValueLabel[] = u"Value";

// A label cut at its first separator: the name before it and, when there is one, the value after
// it (possibly empty, possibly holding further separators).
struct TLabelParts {
    std::u16string_view name;
    std::u16string_view value;
    bool bHasValue = false;
};

TLabelParts SplitLabel(std::u16string_view label);

// True for "Attributes", "Child Nodes ..." and "Value".
bool IsReservedLabel(std::u16string_view label);

// True for a label "#text=..." : a text item when it stands under a child group.
bool IsTextLabel(std::u16string_view label);

// Whether an element's text is shown in its label: not when it is empty, and not when it begins
// with a line feed or has a carriage return as its second character (the whitespace that
// indents child elements), while a single character is always shown.
bool ShowsValueInLabel(std::u16string_view value);

// The text without leading and trailing white space (space, tab, line feed, carriage return,
// vertical tab, form feed).
std::u16string_view TrimWhiteSpace(std::u16string_view text);

// What a node item's label says: its kind, a processing instruction's target and its text.
struct TNodeLabel {
    EShownNodeKind kind = EShownNodeKind::Text;
    std::u16string_view target;
    std::u16string_view value;
};

// The node a label names ("#text=...", "#cdata=...", "#comment=...", "?target=..."), or nothing
// for any other label (an element's or an attribute's).
std::optional<TNodeLabel> ParseNodeLabel(std::u16string_view label);
// The label of a node item.
std::u16string MakeNodeLabel(EShownNodeKind kind, std::u16string_view target, std::u16string_view value);

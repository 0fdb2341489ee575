// Why a text cannot be an element or attribute name, in words a person reads at once: the label
// editor refuses such a name when the edit ends rather than letting the save find it later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when name is an XML name under the rules of XML 1.0 (or 1.1 with xml11); otherwise why
// not: "it is empty", "it holds a space", "it holds a tab", "it holds a line break", "it cannot
// begin with '1'", "it holds '<'" (a character that cannot be shown is named by its code point,
// "it holds U+0001").
std::optional<std::u16string> WhyNotXmlName(std::u16string_view name, bool xml11);

// "'bad name' cannot be an element name: it holds a space" (bAttribute: "an attribute name").
std::u16string RefusedNameText(std::u16string_view name, bool bAttribute, const std::u16string& reason);

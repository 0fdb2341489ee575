#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value an attribute's text in a start tag stands for, as a parser reads it without a document
// type: character references and the five references XML declares replaced, each tab, line feed
// and carriage return (a carriage return and line feed together) a space. A reference to one of
// the kept entities stays in the value as its text ("&name;"); a reference to any other entity
// gives nothing, as does a reference without its ";".
std::optional<std::u16string> AttributeValueOf(std::u16string_view raw,
                                               const std::vector<std::u16string>& keptReferences = {});

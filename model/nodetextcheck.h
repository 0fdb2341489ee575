// Whether a text can be the content of a comment, a processing instruction or a CDATA section:
// the label editor refuses what a save could not write back as the same node, and the write-back
// checks every node item again before the document changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/shownnodes.h"

// Nothing when value (and target, for a processing instruction) can stand as a node of that
// kind; otherwise why not, in words a person reads at once: "A comment cannot hold '--'", "A
// comment cannot end with '-'", "'1x' cannot be a processing instruction target: it cannot
// begin with '1'", "'xml' is reserved: it cannot be a processing instruction target", "A
// processing instruction cannot hold '?>'", "A CDATA section cannot hold ']]>'". Text can hold
// anything.
std::optional<std::u16string> WhyNotNodeText(EShownNodeKind kind, std::u16string_view target, std::u16string_view value,
                                             bool xml11);

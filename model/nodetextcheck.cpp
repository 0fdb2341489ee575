/*
 * Tells why a node's text cannot stand in its markup, as a message, or nothing when no rule here
 * is broken. WhyNotNodeText picks the rules by kind, mostly searching for a sequence that would
 * end the node early, and puts a processing instruction's target through WhyNotTarget before its
 * value.
 */
#include "model/nodetextcheck.h"

#include "model/xmlnamecheck.h"

namespace {

bool IsReservedTarget(std::u16string_view target) {
    if (target.size() != 3) {
        return false;
    }
    // Only A to Z are shifted, 'X' (88) to 'x' (120), so "XmL" is reserved in any case mix while
    // "xml-a" passes on its size.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return lower(target[0]) == u'x' && lower(target[1]) == u'm' && lower(target[2]) == u'l';
}

std::optional<std::u16string> WhyNotTarget(std::u16string_view target, bool xml11) {
    if (const std::optional<std::u16string> reason = WhyNotXmlName(target, xml11)) {
        return u"'" + std::u16string(target) + u"' cannot be a processing instruction target: " + *reason;
    }
    if (target.find(u':') != std::u16string_view::npos) {
        return u"'" + std::u16string(target) + u"' cannot be a processing instruction target: it holds ':'";
    }
    if (IsReservedTarget(target)) {
        return u"'" + std::u16string(target) + u"' is reserved: it cannot be a processing instruction target";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> WhyNotNodeText(EShownNodeKind kind, std::u16string_view target, std::u16string_view value,
                                             bool xml11) {
    switch (kind) {
        case EShownNodeKind::Comment:
            if (value.find(u"--") != std::u16string_view::npos) {
                return u"A comment cannot hold '--'";
            }
            // The closing "-->" follows directly, so "a-" would become "a--->", with "--" inside
            // the comment. The empty test must come first, as back() needs a character.
            if (!value.empty() && value.back() == u'-') {
                return u"A comment cannot end with '-'";
            }
            return std::nullopt;
        case EShownNodeKind::ProcessingInstruction:
            if (std::optional<std::u16string> reason = WhyNotTarget(target, xml11)) {
                return reason;
            }
            if (value.find(u"?>") != std::u16string_view::npos) {
                return u"A processing instruction cannot hold '?>'";
            }
            return std::nullopt;
        case EShownNodeKind::CData:
            if (value.find(u"]]>") != std::u16string_view::npos) {
                return u"A CDATA section cannot hold ']]>'";
            }
            return std::nullopt;
        // Text has no forbidden sequence, since its markup characters can be escaped.
        case EShownNodeKind::Text:
            return std::nullopt;
    }
    return std::nullopt;
}

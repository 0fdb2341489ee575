/*
 * Takes labels apart and builds them. SplitLabel makes the one cut that IsTextLabel and
 * ParseNodeLabel rely on, and MakeNodeLabel writes the form ParseNodeLabel reads back. The parsed
 * parts are views into the caller's label, so that text must outlive them.
 */
#include "view/xmllabels.h"

TLabelParts SplitLabel(std::u16string_view label) {
    const std::size_t separator = label.find(g_szSeparator);
    if (separator == std::u16string_view::npos) {
        return {label, {}, false};
    }
    // Cuts at the first separator only: "a=b=c" gives the name "a" and the value "b=c".
    return {label.substr(0, separator), label.substr(separator + 1), true};
}

bool IsReservedLabel(std::u16string_view label) {
    return label == g_szAttributesLabel || label == g_szChildNodesLabel || label == g_szValueLabel;
}

bool IsTextLabel(std::u16string_view label) {
    const TLabelParts parts = SplitLabel(label);
    return parts.bHasValue && parts.name == g_szTextItemName;
}

bool ShowsValueInLabel(std::u16string_view value) {
    if (value.empty()) {
        return false;
    }
    // Also guards the read of value[1] below. A lone line feed is therefore shown, while a line
    // feed followed by spaces is not.
    if (value.size() == 1) {
        return true;
    }
    return value[0] != u'\n' && value[1] != u'\r';
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    constexpr std::u16string_view kWhiteSpace = u" \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::u16string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::optional<TNodeLabel> ParseNodeLabel(std::u16string_view label) {
    const TLabelParts parts = SplitLabel(label);
    // Tested before the separator check because an instruction may have no data: "?target" is
    // still an instruction, whereas "#text" without a separator names no node. The mark is the
    // first character of the name, so substr(1) is always in range.
    if (!label.empty() && label.front() == g_chInstructionMark) {
        return TNodeLabel{EShownNodeKind::ProcessingInstruction, parts.name.substr(1), parts.value};
    }
    if (!parts.bHasValue) {
        return std::nullopt;
    }
    if (parts.name == g_szTextItemName) {
        return TNodeLabel{EShownNodeKind::Text, {}, parts.value};
    }
    if (parts.name == g_szCDataItemName) {
        return TNodeLabel{EShownNodeKind::CData, {}, parts.value};
    }
    if (parts.name == g_szCommentItemName) {
        return TNodeLabel{EShownNodeKind::Comment, {}, parts.value};
    }
    return std::nullopt;
}

std::u16string MakeNodeLabel(EShownNodeKind kind, std::u16string_view target, std::u16string_view value) {
    std::u16string label;
    switch (kind) {
        case EShownNodeKind::Text:
            label = g_szTextItemName;
            break;
        case EShownNodeKind::CData:
            label = g_szCDataItemName;
            break;
        case EShownNodeKind::Comment:
            label = g_szCommentItemName;
            break;
        case EShownNodeKind::ProcessingInstruction:
            label.assign(1, g_chInstructionMark);
            label += target;
            // Without data the separator is left out; the other kinds keep it even when empty, as
            // in "#comment=", since ParseNodeLabel needs it to recognise them.
            if (value.empty()) {
                return label;
            }
            break;
    }
    label += g_szSeparator;
    label += value;
    return label;
}

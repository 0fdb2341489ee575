/*
 * Cuts an XPath expression into tokens that point back into its text, and uses them to turn
 * prefixed name tests into tests of the written name. The tokenizer goes once from left to right:
 * the character at the current position picks a reader, which moves the position past what it took
 * and adds the tokens. The rewriter relies on a prefix token being followed directly by its colon
 * and local name, and copies the text around the replaced tests unchanged.
 */
#include "model/xpathtokens.h"

#include <algorithm>

namespace {

using EKind = TXPathToken::EKind;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Letters and everything beyond ASCII begin a name; the evaluator checks the rest.
bool IsNameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80; }
bool IsNameChar(char16_t c) { return IsNameStart(c) || IsDigit(c) || c == u'.' || c == u'-'; }

// Keeps a view of the text, so the text must outlive it. It serves one Run: the tokens are moved
// out and the position stays at the end.
class TTokenizer {
public:
    explicit TTokenizer(std::u16string_view text) : m_text(text) {}

    std::vector<TXPathToken> Run() {
        while (m_pos < m_text.size()) {
            const char16_t c = m_text[m_pos];
            if (IsSpace(c)) {
                ++m_pos;
            } else if (c == u'\'' || c == u'"') {
                ReadLiteral(c);
            } else if (IsDigit(c) || (c == u'.' && IsDigit(At(m_pos + 1)))) {
                ReadNumber();
            } else if (IsNameStart(c)) {
                ReadName();
            } else {
                ReadSymbol(c);
            }
        }
        return std::move(m_tokens);
    }

private:
    // Answers NUL past the end, which is in none of the character classes above, so the readers
    // look ahead and loop without checking bounds.
    char16_t At(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : u'\0'; }
    void Add(EKind kind, std::size_t begin, std::size_t end) { m_tokens.push_back({kind, begin, end - begin}); }

    void ReadLiteral(char16_t quote) {
        const std::size_t begin = m_pos;
        // The token keeps its quotes: 'ab' at 0 closes at 3 and gets length 4. Nothing inside is
        // cut further, so a p:g in a literal is not rewritten.
        const std::size_t close = m_text.find(quote, begin + 1);
        m_pos = close == std::u16string_view::npos ? m_text.size() : close + 1;
        Add(EKind::Literal, begin, m_pos);
    }

    void ReadNumber() {
        const std::size_t begin = m_pos;
        while (IsDigit(At(m_pos)) || At(m_pos) == u'.') {
            ++m_pos;
        }
        Add(EKind::Number, begin, m_pos);
    }

    std::size_t NameEnd(std::size_t pos) const {
        while (IsNameChar(At(pos))) {
            ++pos;
        }
        return pos;
    }

    void ReadName() {
        const std::size_t begin = m_pos;
        // In "child::g" the first ':' is followed by another, so "child" is a plain name; "p:*"
        // gives a prefix, a colon and the name "*".
        m_pos = NameEnd(m_pos);
        // A QName: prefix, ':', then a local name or '*' (an axis ends in "::" instead).
        const bool bQName = At(m_pos) == u':' && (IsNameStart(At(m_pos + 1)) || At(m_pos + 1) == u'*');
        if (!bQName) {
            Add(EKind::Name, begin, m_pos);
            return;
        }
        Add(EKind::Prefix, begin, m_pos);
        Add(EKind::Colon, m_pos, m_pos + 1);
        const std::size_t local = m_pos + 1;
        m_pos = At(local) == u'*' ? local + 1 : NameEnd(local);
        Add(EKind::Name, local, m_pos);
    }

    void ReadSymbol(char16_t c) {
        const std::size_t begin = m_pos;
        // Only ".." and "::" become one token; "//" and "<=" come out as two.
        const bool bPair = (c == u'.' && At(m_pos + 1) == u'.') || (c == u':' && At(m_pos + 1) == u':');
        m_pos += bPair ? 2 : 1;
        Add(EKind::Symbol, begin, m_pos);
        // The evaluator names a variable without a prefix by an empty namespace token first.
        if (c == u'$' && IsNameStart(At(m_pos))) {
            const std::size_t end = NameEnd(m_pos);
            // The added token has no length: "$x" gives "$", an empty token at 1, then "x".
            if (At(end) != u':') {
                Add(EKind::Variable, m_pos, m_pos);
            }
        }
    }

    std::u16string_view m_text;
    std::size_t m_pos = 0;
    std::vector<TXPathToken> m_tokens;
};

std::u16string_view TextOf(std::u16string_view expression, const TXPathToken& token) {
    return expression.substr(token.offset, token.length);
}

// The test that stands for a prefixed name test of a document read without namespaces.
std::u16string NameTest(std::u16string_view prefix, std::u16string_view local, bool bDefault) {
    if (bDefault) {
        return local == u"*" ? u"*[not(contains(name(),':'))]" : u"*[name()='" + std::u16string(local) + u"']";
    }
    // The colon is part of what is compared, so "p:*" does not match "pq:g".
    const std::u16string qualifiedPrefix = std::u16string(prefix) + u":";
    return local == u"*" ? u"*[starts-with(name(),'" + qualifiedPrefix + u"')]"
                         : u"*[name()='" + qualifiedPrefix + std::u16string(local) + u"']";
}

}  // namespace

std::vector<TXPathToken> TokenizeXPath(std::u16string_view expression) { return TTokenizer(expression).Run(); }

TXPathRewrite RewritePrefixedNames(std::u16string_view expression, const std::vector<std::u16string>& declared,
                                   std::u16string_view defaultPrefix) {
    const std::vector<TXPathToken> tokens = TokenizeXPath(expression);
    TXPathRewrite rewrite;
    std::size_t copied = 0;
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const TXPathToken& token = tokens[i];
        if (token.kind != EKind::Prefix) {
            continue;
        }
        const bool bVariable = i > 0 && TextOf(expression, tokens[i - 1]) == u"$";
        const bool bFunction = i + 3 < tokens.size() && TextOf(expression, tokens[i + 3]) == u"(";
        // Prefixed variables and functions stay as written, declared or not; copied is left alone,
        // so their text goes out with the next piece.
        if (bVariable || bFunction) {
            continue;
        }
        const std::u16string_view prefix = TextOf(expression, token);
        const std::u16string_view local = TextOf(expression, tokens[i + 2]);
        const bool bDefault = !defaultPrefix.empty() && prefix == defaultPrefix;
        if (!bDefault && std::find(declared.begin(), declared.end(), prefix) == declared.end()) {
            rewrite.undeclaredPrefix = std::u16string(prefix);
            rewrite.undeclaredAt = token.offset + 1;
            return rewrite;
        }
        // For "a/p:g" the prefix starts at 2: "a/" goes out, then the test, and copied becomes 5,
        // the end of the local name.
        rewrite.expression += expression.substr(copied, token.offset - copied);
        rewrite.expression += NameTest(prefix, local, bDefault);
        copied = tokens[i + 2].offset + tokens[i + 2].length;
        i += 2;
    }
    rewrite.expression += expression.substr(copied);
    return rewrite;
}

/*
 * Works out which elements and attributes may stand at a place by turning an element's content
 * model into sets of positions. Build walks the particle tree, numbers each leaf and records which
 * leaves may open the content and which may follow a given leaf; AllowedChildren runs the earlier
 * siblings through these sets and offers what may come next. Elements are named by their index in
 * m_elements, and the indices are used unchecked, so callers must pass ones below ElementCount().
 */
#include "model/grammarmodel.h"

#include <algorithm>

namespace {

// The content model of one element as positions (its Element and Any particles, in order) with
// what may come first and what may follow each position.
struct TPositions {
    // Points into the particle tree given to PositionsOf, which must outlive this struct. A leaf's
    // index here is its position number, and follow holds one entry per leaf.
    std::vector<const TGrammarParticle*> leaves;
    std::vector<std::vector<std::size_t>> follow;
    std::vector<std::size_t> first;
};

// What a part of the model shows to its neighbours: whether it can match empty content, and the
// positions a match may begin and end with. Parts are joined by these alone.
struct TParticleEnds {
    bool bNullable = false;
    std::vector<std::size_t> first;
    std::vector<std::size_t> last;
};

void AddAll(std::vector<std::size_t>& to, const std::vector<std::size_t>& from) {
    for (std::size_t position : from) {
        if (std::find(to.begin(), to.end(), position) == to.end()) to.push_back(position);
    }
}

void LinkFollow(TPositions& positions, const std::vector<std::size_t>& from, const std::vector<std::size_t>& to) {
    for (std::size_t position : from) AddAll(positions.follow[position], to);
}

TParticleEnds Build(const TGrammarParticle& particle, TPositions& positions);

// Joins the children from left to right. For (a, b?, c) at positions 0, 1, 2: b is linked after 0
// and, being optional, leaves the ends at {0, 1}; c is then linked after both and ends at {2}. So
// follow[0] is {1, 2}, and c may come straight after a.
TParticleEnds BuildSequence(const TGrammarParticle& particle, TPositions& positions) {
    TParticleEnds ends;
    ends.bNullable = true;
    for (const TGrammarParticle& child : particle.children) {
        TParticleEnds part = Build(child, positions);
        LinkFollow(positions, ends.last, part.first);
        // Reads bNullable before this child updates it: the child can open the sequence only if
        // every child ahead of it may be absent.
        if (ends.bNullable) AddAll(ends.first, part.first);
        if (part.bNullable) {
            AddAll(ends.last, part.last);
        } else {
            ends.last = part.last;
        }
        ends.bNullable = ends.bNullable && part.bNullable;
    }
    return ends;
}

// A choice, or an "all" group taken as a repeated choice (each member once is checked apart).
TParticleEnds BuildChoice(const TGrammarParticle& particle, TPositions& positions) {
    TParticleEnds ends;
    ends.bNullable = particle.children.empty();
    for (const TGrammarParticle& child : particle.children) {
        TParticleEnds part = Build(child, positions);
        AddAll(ends.first, part.first);
        AddAll(ends.last, part.last);
        ends.bNullable = ends.bNullable || part.bNullable;
    }
    // Lets any member follow any other, itself included; AllowedChildren takes out the ones
    // already used.
    if (particle.kind == TGrammarParticle::EKind::All) LinkFollow(positions, ends.last, ends.first);
    return ends;
}

TParticleEnds Build(const TGrammarParticle& particle, TPositions& positions) {
    TParticleEnds ends;
    switch (particle.kind) {
        case TGrammarParticle::EKind::Element:
        case TGrammarParticle::EKind::Any:
            // The number is taken before the leaf is pushed, and leaves and follow grow together,
            // so positions rise in the order of the model.
            ends.first = ends.last = {positions.leaves.size()};
            positions.leaves.push_back(&particle);
            positions.follow.emplace_back();
            break;
        case TGrammarParticle::EKind::Sequence:
            ends = BuildSequence(particle, positions);
            break;
        case TGrammarParticle::EKind::Choice:
        case TGrammarParticle::EKind::All:
            ends = BuildChoice(particle, positions);
            break;
    }
    // Loops the end back to the start: for (a, b)* position 1 gains 0 as a follower, so a may come
    // again after b.
    if (particle.bRepeats) LinkFollow(positions, ends.last, ends.first);
    ends.bNullable = ends.bNullable || particle.bOptional;
    return ends;
}

TPositions PositionsOf(const TGrammarParticle& model) {
    TPositions positions;
    positions.first = Build(model, positions).first;
    return positions;
}

bool HasAllGroup(const TGrammarParticle& particle) {
    if (particle.kind == TGrammarParticle::EKind::All) return true;
    return std::any_of(particle.children.begin(), particle.children.end(), HasAllGroup);
}

bool HoldsElements(EGrammarContent content) {
    return content == EGrammarContent::Any || content == EGrammarContent::Mixed || content == EGrammarContent::Elements;
}

}  // namespace

TGrammarModel::TGrammarModel(std::vector<TGrammarElement> elements, bool bNamespaces)
    : m_elements(std::move(elements)), m_bNamespaces(bNamespaces) {}

std::optional<std::size_t> TGrammarModel::FindGlobal(const TGrammarName& name) const {
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].bGlobal && m_elements[i].name == name) return i;
    }
    return std::nullopt;
}

// Looks one level deep only, so substitutes has to list the members of nested substitution groups
// as well.
std::optional<std::size_t> TGrammarModel::Matching(std::size_t index, const TGrammarName& name) const {
    const TGrammarElement& element = m_elements[index];
    if (element.name == name) return index;
    for (std::size_t substitute : element.substitutes) {
        if (m_elements[substitute].name == name) return substitute;
    }
    return std::nullopt;
}

// Leaves are tried in model order, so a local declaration wins over a global one of the same name.
// A wildcard names no element and is skipped; what it lets in is found through FindGlobal.
std::optional<std::size_t> TGrammarModel::FindChild(std::size_t parent, const TGrammarName& name) const {
    const TPositions positions = PositionsOf(m_elements[parent].model);
    for (const TGrammarParticle* pLeaf : positions.leaves) {
        if (pLeaf->kind != TGrammarParticle::EKind::Element) continue;
        if (const auto found = Matching(pLeaf->element, name)) return found;
    }
    return FindGlobal(name);
}

std::vector<std::size_t> TGrammarModel::AllowedRoots() const {
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].bGlobal && !m_elements[i].bAbstract) roots.push_back(i);
    }
    // The grammar's tables keep no order of declaration: names are offered in alphabetical order.
    std::sort(roots.begin(), roots.end(), [this](std::size_t left, std::size_t right) {
        const TGrammarName& a = m_elements[left].name;
        const TGrammarName& b = m_elements[right].name;
        return a.local != b.local ? a.local < b.local : a.ns < b.ns;
    });
    return roots;
}

// Marks in seen what it adds, so one element reached from several positions is offered once. An
// abstract head is left out while its substitutes still come in.
void TGrammarModel::AddStanding(std::size_t index, std::vector<std::size_t>& out, std::vector<bool>& seen) const {
    const TGrammarElement& element = m_elements[index];
    if (!element.bAbstract && !seen[index]) {
        seen[index] = true;
        out.push_back(index);
    }
    for (std::size_t substitute : element.substitutes) {
        if (!m_elements[substitute].bAbstract && !seen[substitute]) {
            seen[substitute] = true;
            out.push_back(substitute);
        }
    }
}

std::vector<std::size_t> TGrammarModel::AllowedChildren(std::size_t parent,
                                                        const std::vector<TGrammarName>& before) const {
    const TGrammarElement& element = m_elements[parent];
    if (!HoldsElements(element.content)) return {};
    if (element.content == EGrammarContent::Any) return AllowedRoots();
    const TPositions positions = PositionsOf(element.model);
    // The positions the children before may stand at; none yet means the start.
    std::vector<std::size_t> states;
    // Stays true until a child matches, so leading children without a place leave the start
    // positions open.
    bool bAtStart = true;
    for (const TGrammarName& name : before) {
        // The branches differ in value category, so next is a temporary of its own that lives
        // through this pass, and replacing states below cannot disturb it.
        const std::vector<std::size_t>& next = bAtStart ? positions.first : [&] {
            std::vector<std::size_t> all;
            for (std::size_t state : states) AddAll(all, positions.follow[state]);
            return all;
        }();
        std::vector<std::size_t> matched;
        for (std::size_t position : next) {
            const TGrammarParticle& leaf = *positions.leaves[position];
            // All fitting positions are kept: in ((a, b) | (a, c)) an a stands at 0 or 2, so both
            // b and c can follow.
            if (leaf.kind == TGrammarParticle::EKind::Any || Matching(leaf.element, name)) matched.push_back(position);
        }
        if (matched.empty()) continue;  // a child without a place here: passed over
        states = std::move(matched);
        bAtStart = false;
    }
    std::vector<std::size_t> candidates;
    if (bAtStart) {
        candidates = positions.first;
    } else {
        for (std::size_t state : states) AddAll(candidates, positions.follow[state]);
    }
    // Brings back model order: for a repeated (a, b?) follow[0] is built as {1, 0} and becomes {0,
    // 1}.
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::size_t> allowed;
    std::vector<bool> seen(m_elements.size(), false);
    if (HasAllGroup(element.model)) {
        // Members of an "all" group stand once each.
        for (const TGrammarName& name : before) {
            // The follow sets cannot tell which members are used up. With a and b in the group and
            // a before, follow[0] is {0, 1}; marking a as seen leaves only b.
            if (const auto found = FindChild(parent, name)) seen[*found] = true;
        }
    }
    for (std::size_t position : candidates) {
        const TGrammarParticle& leaf = *positions.leaves[position];
        if (leaf.kind == TGrammarParticle::EKind::Any) {
            for (std::size_t root : AllowedRoots()) AddStanding(root, allowed, seen);
        } else {
            AddStanding(leaf.element, allowed, seen);
        }
    }
    return allowed;
}

// The pointers lead into the model's own attribute lists and are valid only as long as those are.
std::vector<const TGrammarAttribute*> TGrammarModel::AllowedAttributes(std::size_t element,
                                                                       const std::vector<TGrammarName>& present) const {
    std::vector<const TGrammarAttribute*> required;
    std::vector<const TGrammarAttribute*> optional;
    for (const TGrammarAttribute& attribute : m_elements[element].attributes) {
        if (std::find(present.begin(), present.end(), attribute.name) != present.end()) continue;
        (attribute.bRequired ? required : optional).push_back(&attribute);
    }
    required.insert(required.end(), optional.begin(), optional.end());
    return required;
}

const TGrammarAttribute* TGrammarModel::FindAttribute(std::size_t element, const TGrammarName& name) const {
    for (const TGrammarAttribute& attribute : m_elements[element].attributes) {
        if (attribute.name == name) return &attribute;
    }
    return nullptr;
}

#pragma once

#include <optional>
#include <string_view>

#include "model/shownnodes.h"
#include "model/xmlnode.h"

// What the model reads of an edited tree when it brings its document in line with it (see
// TXMLParser::WriteTree). The tree is walked through opaque items: element items, and the
// attribute items of an element. Each element item may be bound to the DOM element it was filled
// from; the model reuses bound elements, so that everything the tree does not show (comments,
// processing instructions, CDATA sections, whitespace, entity references) stays as it was loaded.
// The tree must not change while the model reads it.
class IXMLTreeSource {
public:
    using Item = const void*;

    // What an item was refused as, in the order the model meets them.
    enum class ERefusal { Root, Element, Attribute, Node };

    // A child item that is not an element, in a tree that shows every kind of node
    // (ListsAllNodes()): its kind, a processing instruction's target, and its text.
    struct TNodeItem {
        EShownNodeKind kind = EShownNodeKind::Text;
        std::u16string_view target;
        std::u16string_view value;
    };

    // An attribute item's name and value; an item without a value gives an empty value.
    struct TAttribute {
        std::u16string_view name;
        std::u16string_view value;
    };

    // The text of an element's own text nodes in the document, joined; read only as far as asked.
    class IShownText {
    public:
        virtual ~IShownText() = default;
        // The first count code units (fewer when the text is shorter).
        virtual std::u16string_view Start(std::size_t count) = 0;
        virtual std::u16string_view All() = 0;
        // The text without the text nodes that are white space only: the text an element showed
        // while child elements stood among that white space.
        virtual std::u16string_view WithoutLayout() = 0;
    };

    virtual ~IXMLTreeSource() = default;

    // The item of the document element; null when the tree is empty.
    virtual Item GetRootElement() = 0;
    virtual std::u16string_view GetElementName(Item element) = 0;
    // The text the element is to hold, or nullopt when the element item still shows shownText,
    // the text of the element's own text nodes in the document (its text is then kept as it is).
    virtual std::optional<std::u16string_view> GetEditedText(Item element, IShownText& shownText) = 0;

    // The element's attribute items in order; null after the last one.
    virtual Item GetFirstAttribute(Item element) = 0;
    virtual Item GetNextAttribute(Item attribute) = 0;
    virtual TAttribute GetAttribute(Item attribute) = 0;

    // The element's child element items in order; null after the last one.
    virtual Item GetFirstChildElement(Item element) = 0;
    virtual Item GetNextChildElement(Item child) = 0;

    // True when the tree shows every kind of node: each element item's children are then its
    // comments, processing instructions, CDATA sections, text and child elements in document
    // order, and the top level holds the comments and processing instructions around the
    // document element. The model gives each element exactly those children, keeping of its own
    // only the white space and entity references before them (and after the last one), and the
    // element's own label text does not count.
    virtual bool ListsAllNodes() { return false; }
    // With ListsAllNodes(): an element item's child items of every kind in order, or the top-level
    // items (the document element among them) for a null element; null after the last one.
    virtual Item GetFirstChildNode(Item /*element*/) { return nullptr; }
    virtual Item GetNextChildNode(Item /*child*/) { return nullptr; }
    // nullopt for an element item; what any other child item stands for.
    virtual std::optional<TNodeItem> GetNodeItem(Item /*child*/) { return std::nullopt; }

    // The DOM element the item is bound to, or null for an item that has none (a new one).
    virtual xercesc_3_2::DOMNode* GetBinding(Item element) = 0;
    // Binds the item to the element that now stands for it in the document.
    virtual void SetBinding(Item element, xercesc_3_2::DOMNode* node) = 0;
    // True when two items of the tree may be bound to the same element (after a copy); the model
    // then gives the second one a copy of the element. False lets it skip that bookkeeping.
    virtual bool MayShareBindings() = 0;
    // True when node may be bound to more than one item; only such elements are tracked.
    virtual bool IsSharedBinding(xercesc_3_2::DOMNode* node) = 0;
    // True for the element item that was bound to its shared element before that was copied
    // (the others are its copies): standing in the element's parent, it keeps the element.
    virtual bool IsOriginal(Item /*element*/) { return false; }

    // True when the element item, with everything below it, stands as its binding does in the
    // document (a subtree no edit reached): the model then keeps that element as it is, reads
    // nothing of the item but its binding, and does not walk below it. Such an item always has a
    // binding of the document that no other item shares.
    virtual bool IsUnchanged(Item /*element*/) { return false; }

    // An item whose name the document cannot take: the document element (item null for an empty
    // tree), a child element (whose subtree is then not read) or an attribute; or a node item
    // whose text its kind cannot hold.
    virtual void OnRefused(Item item, ERefusal kind) = 0;
};

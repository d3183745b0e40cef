#pragma once

#include <QDomNode>
#include <QString>

// A writer that turns a tree of XML nodes into XML text by itself, node by
// node, without indentation.
namespace XMLExtensions {

// The node and everything below it as XML text. asCData applies to the node
// itself only: its children always have their CDATA sections written as
// escaped text.
[[nodiscard]] QString NodesToString(const QDomNode& node, bool asCData);

// The node's own text: the declaration for a document, the opening tag for an
// element ("<name attrs/>" when it has no children), the escaped value of a
// text node, a CDATA section as such when asCData is true.
[[nodiscard]] QString NodeToXMLStr(const QDomNode& node, bool asCData);

// The node's attributes as name="value" pairs joined by single blanks, in
// name order; the empty text when there are none.
[[nodiscard]] QString ParseAttributes(const QDomNode& node);

// text with &, <, >, ' and " replaced by their entities.
[[nodiscard]] QString EscapeEntities(const QString& text);

} // namespace XMLExtensions

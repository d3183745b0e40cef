#include "core/XMLExtensions.h"

#include <QDomNamedNodeMap>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace XMLExtensions {

QString NodesToString(const QDomNode& node, bool asCData)
{
    QString text = NodeToXMLStr(node, asCData);
    if (!node.hasChildNodes())
        return text;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        text += NodesToString(child, false);
    if (node.isElement())
        text += QStringLiteral("</") + node.nodeName() + u'>';
    return text;
}

QString NodeToXMLStr(const QDomNode& node, bool asCData)
{
    switch (node.nodeType()) {
    case QDomNode::DocumentNode:
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    case QDomNode::CDATASectionNode:
        // A value holding "]]>" cannot stand in one CDATA section: it is
        // split so that the section still ends where the value does.
        if (asCData)
            return QStringLiteral("<![CDATA[")
                + QString(node.nodeValue()).replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"))
                + QStringLiteral("]]>");
        return EscapeEntities(node.nodeValue());
    case QDomNode::TextNode:
        return EscapeEntities(node.nodeValue());
    case QDomNode::ElementNode:
        return u'<' + node.nodeName() + u' ' + ParseAttributes(node)
            + (node.hasChildNodes() ? QString() : QStringLiteral("/")) + u'>';
    case QDomNode::CommentNode:
        return QStringLiteral("<!--") + node.nodeValue() + QStringLiteral("-->");
    case QDomNode::ProcessingInstructionNode:
        return QStringLiteral("<?") + node.nodeName() + u' ' + node.nodeValue() + QStringLiteral("?>");
    default:
        // Document types, fragments and entity references have no text of
        // their own; a fragment's or reference's children are still written.
        return {};
    }
}

QString ParseAttributes(const QDomNode& node)
{
    // The DOM keeps attributes in no particular order; name order keeps the
    // text the same from one run to the next.
    const QDomNamedNodeMap attributes = node.attributes();
    QList<QDomNode> sorted;
    sorted.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i)
        sorted.append(attributes.item(i));
    std::sort(sorted.begin(), sorted.end(),
              [](const QDomNode& a, const QDomNode& b) { return a.nodeName() < b.nodeName(); });
    QStringList pairs;
    for (const QDomNode& attribute : sorted)
        pairs.append(attribute.nodeName() + QStringLiteral("=\"") + EscapeEntities(attribute.nodeValue())
                     + u'"');
    return pairs.join(u' ');
}

QString EscapeEntities(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    escaped.replace(u'\'', QStringLiteral("&apos;"));
    escaped.replace(u'"', QStringLiteral("&quot;"));
    return escaped;
}

} // namespace XMLExtensions

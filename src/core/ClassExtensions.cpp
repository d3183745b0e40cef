#include "core/ClassExtensions.h"

#include "core/Trail.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// A string literal's body: valid UTF-8 (a lone surrogate cannot survive the
// round trip), without NULs, quotes doubled.
QString QuoteLiteral(const QString& text)
{
    QString clean = QString::fromUtf8(text.toUtf8());
    clean.remove(QChar(u'\0'));
    clean.replace(u'\'', QStringLiteral("''"));
    return u'\'' + clean + u'\'';
}

bool IsWhitespaceOnly(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

void WriteChildren(QXmlStreamWriter& out, const QDomNode& parent);

bool HasText(const QDomNode& parent)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if ((child.isText() || child.isCDATASection()) && !IsWhitespaceOnly(child.nodeValue()))
            return true;
        if (child.isEntityReference() && HasText(child))
            return true;
    }
    return false;
}

void WriteElement(QXmlStreamWriter& out, const QDomElement& element)
{
    out.writeStartElement(element.nodeName());
    // The DOM keeps attributes in no particular order; name order keeps the
    // written file the same from one run to the next.
    const QDomNamedNodeMap attributes = element.attributes();
    QList<QDomAttr> sorted;
    sorted.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i)
        sorted.append(attributes.item(i).toAttr());
    std::sort(sorted.begin(), sorted.end(),
              [](const QDomAttr& a, const QDomAttr& b) { return a.nodeName() < b.nodeName(); });
    for (const QDomAttr& attribute : sorted)
        out.writeAttribute(attribute.nodeName(), attribute.value());
    // Indenting inside text would change the text: an element that mixes
    // text with elements is written as it stands.
    const bool indenting = out.autoFormatting();
    if (indenting && HasText(element))
        out.setAutoFormatting(false);
    WriteChildren(out, element);
    out.writeEndElement();
    out.setAutoFormatting(indenting);
}

void WriteChildren(QXmlStreamWriter& out, const QDomNode& parent)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        switch (child.nodeType()) {
        case QDomNode::ElementNode:
            WriteElement(out, child.toElement());
            break;
        case QDomNode::TextNode:
        case QDomNode::CDATASectionNode: {
            const QString text = child.nodeValue();
            if (!IsWhitespaceOnly(text))
                out.writeCharacters(text);
            break;
        }
        case QDomNode::EntityReferenceNode:
            WriteChildren(out, child);
            break;
        default:
            // Comments, processing instructions and the document type are
            // not carried over.
            break;
        }
    }
}

QByteArray DocumentBytes(const QDomDocument& doc)
{
    QByteArray bytes;
    if (doc.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter out(&buffer);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(2);
    out.writeStartDocument(QStringLiteral("1.0"));
    WriteChildren(out, doc);
    out.writeEndDocument();
    return bytes;
}

// The path with links and relative parts resolved; for an item that does not
// exist yet, its resolved folder and its name.
QString ResolvedPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

} // namespace

namespace ClassExtensions {

QString SQLify(const QString& text)
{
    return QuoteLiteral(text);
}

QString Escape(const QString& text)
{
    return Trail("ClassExtensions.Escape", [&] {
        // The text ends up inside an SQL statement all the same, where a NUL
        // would end the statement early.
        QString escaped = text;
        escaped.remove(QChar(u'\0'));
        escaped.replace(u'\'', QStringLiteral("''"));
        return escaped;
    });
}

QString GetString(const QDomDocument& doc)
{
    return Trail("ClassExtensions.GetString", [&] { return QString::fromUtf8(DocumentBytes(doc)); });
}

bool WriteXML(const QString& filePath, const QDomDocument& doc)
{
    return Trail("ClassExtensions.WriteXML", [&] {
        if (filePath.isEmpty())
            return false;
        return SafeFile::SaveWhole(filePath, DocumentBytes(doc));
    });
}

bool Contains(const QRect& rect, int x, int y)
{
    // Widen before adding: a rectangle at the edge of the int range must not
    // overflow.
    const qint64 left = rect.left(), top = rect.top();
    return left < x && x < left + rect.width() && top < y && y < top + rect.height();
}

bool IsWithin(const QRect& inner, const QRect& outer)
{
    const qint64 innerRight = qint64(inner.left()) + inner.width();
    const qint64 outerRight = qint64(outer.left()) + outer.width();
    const qint64 innerBottom = qint64(inner.top()) + inner.height();
    const qint64 outerBottom = qint64(outer.top()) + outer.height();
    return outer.left() < inner.left() && innerRight < outerRight && outer.top() < inner.top()
        && innerBottom < outerBottom;
}

bool IsSame(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return ResolvedPath(a) == ResolvedPath(b);
}

} // namespace ClassExtensions

namespace Globals {

QString SQLify(const QString& text)
{
    return QuoteLiteral(text);
}

} // namespace Globals

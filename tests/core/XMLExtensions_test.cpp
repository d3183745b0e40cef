/*
 * Nodes of a Qt DOM tree are turned into XML text, which is compared character by character,
 * blanks included. Single nodes are tried by kind first, then a whole tree is written and parsed
 * again to show that its content survives. A flag decides whether a CDATA section keeps its
 * markers or becomes escaped text; both forms carry the same value.
 */
#include "core/XMLExtensions.h"

#include <QDomDocument>
#include <gtest/gtest.h>

TEST(XMLExtensions, EscapeEntities)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Text that already holds an entity is escaped again, "&lt;" becoming "&amp;lt;", so a text
    // must be escaped exactly once. The ampersands of the input must also not be handled after the
    // others, or the "&lt;" made from "<" would be changed too.
    const Case cases[] = {
        {"a<b&c", "a&lt;b&amp;c"},
        {"", ""},
        {"\"x\" > 'y'", "&quot;x&quot; &gt; &apos;y&apos;"},
        {"&lt;", "&amp;lt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLExtensions::EscapeEntities(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped));
}

TEST(XMLExtensions, NodeToXMLStrByKind)
{
    QDomDocument doc;
    QDomElement bare = doc.createElement(QStringLiteral("name"));
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(bare, false), QStringLiteral("<name />"));

    QDomElement withAttributes = doc.createElement(QStringLiteral("item"));
    withAttributes.setAttribute(QStringLiteral("z"), QStringLiteral("<1>"));
    withAttributes.setAttribute(QStringLiteral("a"), QStringLiteral("2"));
    // The attributes come out by name although z was set first, which keeps the text stable enough
    // to compare.
    EXPECT_EQ(XMLExtensions::ParseAttributes(withAttributes), QStringLiteral("a=\"2\" z=\"&lt;1&gt;\""));
    // With attributes there is no blank before "/>", unlike the bare "<name />" above.
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(withAttributes, false),
              QStringLiteral("<item a=\"2\" z=\"&lt;1&gt;\"/>"));
    EXPECT_EQ(XMLExtensions::ParseAttributes(bare), QString());

    EXPECT_EQ(XMLExtensions::NodeToXMLStr(doc, false),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(doc.createTextNode(QStringLiteral("a&b")), true),
              QStringLiteral("a&amp;b"));
    const QDomCDATASection cdata = doc.createCDATASection(QStringLiteral("x<y"));
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(cdata, true), QStringLiteral("<![CDATA[x<y]]>"));
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(cdata, false), QStringLiteral("x&lt;y"));
    // A value holding the section's end marker still gives well-formed XML.
    EXPECT_EQ(XMLExtensions::NodeToXMLStr(doc.createCDATASection(QStringLiteral("a]]>b")), true),
              QStringLiteral("<![CDATA[a]]]]><![CDATA[>b]]>"));
}

TEST(XMLExtensions, NodesToStringWritesTheWholeTree)
{
    // The tree mixes an empty element, a CDATA child, loose text and a comment, so each kind is
    // met below the root.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    root.setAttribute(QStringLiteral("v"), QStringLiteral("1"));
    doc.appendChild(root);
    QDomElement child = doc.createElement(QStringLiteral("child"));
    root.appendChild(child);
    QDomElement note = doc.createElement(QStringLiteral("note"));
    note.appendChild(doc.createCDATASection(QStringLiteral("<b>")));
    root.appendChild(note);
    root.appendChild(doc.createTextNode(QStringLiteral("tail & end")));
    root.appendChild(doc.createComment(QStringLiteral(" kept ")));

    const QString text = XMLExtensions::NodesToString(doc, true);
    // The blank in "<note >" stays when an element has children but no attributes. The comment's
    // text is written as it is, with its own blanks.
    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<root v=\"1\"><child /><note >&lt;b&gt;</note>tail &amp; end"
                                   "<!-- kept --></root>"));

    QDomDocument back;
    // Reading the text back proves it well-formed, and the escaped "&lt;b&gt;" yields the original
    // "<b>".
    ASSERT_TRUE(back.setContent(text));
    EXPECT_EQ(back.documentElement().firstChildElement(QStringLiteral("note")).text(), QStringLiteral("<b>"));

    // The flag applies to the node it is given, not to its children.
    EXPECT_EQ(XMLExtensions::NodesToString(note.firstChild(), true), QStringLiteral("<![CDATA[<b>]]>"));
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One property line of a vCard 3.0 card, unfolded: "item1.ADR;type=WORK:..."
// has the group "item1", the name "ADR", one parameter and the raw value.
struct VCardProperty {
    QString group;                          // empty when the line has none
    QString name;                           // upper case
    // Names upper case; values as written, without the double quotes that
    // delimit them (a double quote elsewhere is dropped), caret escapes
    // resolved in a vCard 4.0 card.
    QList<QPair<QString, QString>> params;
    QString rawValue;                       // still escaped

    // The value with its escapes resolved ("\n", "\,", "\;", "\\").
    [[nodiscard]] QString Text() const;

    // The value split at unescaped ";" (the fields of N, ORG, ADR), each
    // with its escapes resolved.
    [[nodiscard]] QStringList Components() const;

    // A property whose value is the one text given, escaped.
    [[nodiscard]] static VCardProperty FromText(const QString& name, const QString& text,
                                                const QList<QPair<QString, QString>>& params = {});
    // A property of several fields (N, ORG, ADR): each escaped, joined by ";".
    [[nodiscard]] static VCardProperty FromComponents(const QString& name, const QStringList& components,
                                                      const QList<QPair<QString, QString>>& params = {});
};

// A vCard 3.0 card: its properties in the order written.
class VCard {
public:
    // Every card between BEGIN:VCARD and END:VCARD in the text (UTF-8, any of
    // CR LF, LF or CR line ends, folded lines joined). Lines outside a card,
    // lines without a ":", lines of an empty group (".FN:x") and lines whose
    // name is empty once blanks and control characters around it are
    // passed over ("\v:x", "item1.\f:x") are skipped; an unfinished last
    // card is kept.
    [[nodiscard]] static QList<VCard> Parse(const QByteArray& text);

    // Where each card that Parse reads lies in the text: the bytes from its
    // BEGIN line to the end of its END line, line end included (an
    // unfinished card runs to the next BEGIN line or the end of the text).
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    [[nodiscard]] static QList<Span> Spans(const QByteArray& text);

    // Resolves the escapes of one value or value component.
    [[nodiscard]] static QString Unescape(const QString& raw);

    // One text as a vCard 3.0 value or value component: "\\", ";" and ","
    // get a backslash, every line end (CR LF, LF or CR) becomes "\n".
    [[nodiscard]] static QString Escape(const QString& text);

    // The card as vCard 3.0 text in UTF-8: "BEGIN:VCARD", the properties in
    // their order, "END:VCARD", each line ended by CR LF. A line longer than
    // 75 bytes is folded (CR LF and a blank), never inside a UTF-8 character.
    // Parameter values after a "VERSION:4.0" line are caret-encoded; before
    // one, a double quote in a parameter value is left out. A card Parse
    // read is written so that Parse reads it back as the same properties.
    [[nodiscard]] QByteArray Serialize() const;

    // Lines may be at most this many bytes long before they are folded.
    static constexpr qsizetype kFoldBytes = 75;

    [[nodiscard]] const QList<VCardProperty>& Properties() const { return m_properties; }

    // The first property of that name (any letter case), or null.
    [[nodiscard]] const VCardProperty* Property(const QString& name) const;

    // The texts of the label lines (X-ABLABEL) of a group, in the order
    // written; empty for a group without one. Kept as the card is read, so
    // labelling every property of a card costs one pass over it.
    [[nodiscard]] QStringList GroupLabels(const QString& group) const { return m_groupLabels.value(group); }

    void AddProperty(VCardProperty property);

private:
    QList<VCardProperty> m_properties;
    QHash<QString, QStringList> m_groupLabels;
};

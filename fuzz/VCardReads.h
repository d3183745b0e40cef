#pragma once

// What both vCard harnesses read of a text: its cards, checked to be
// placed inside it one for one (a card without its place, or a place
// outside the text, stops the run), of a card each property unescaped
// and split and the card searched, as the address-book import does, and a
// card written as text and read again as the same properties.
#include "lists/AddressBookClients.h"
#include "platform/VCard.h"

#include <QString>

#include <QByteArray>
#include <QList>

namespace FuzzSupport {

inline QList<VCard> PlacedCards(const QByteArray& text)
{
    const QList<VCard> cards = VCard::Parse(text);
    const QList<VCard::Span> spans = VCard::Spans(text);
    if (spans.size() != cards.size())
        __builtin_trap();
    for (const VCard::Span& span : spans)
        if (span.start < 0 || span.length < 0 || span.start + span.length > text.size())
            __builtin_trap();
    return cards;
}

inline void ReadAsTheImportDoes(const VCard& card)
{
    for (const VCardProperty& property : card.Properties()) {
        (void)property.Text();
        (void)property.Components();
        (void)card.GroupLabels(property.group);
    }
    (void)AddressBookClients::Matches(card, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d"));
}

// A card written as text reads back as one card of the same properties:
// each of the same group, name, parameters and value; a difference stops
// the run.
inline void WrittenAndReadBack(const VCard& card)
{
    const QList<VCard> again = VCard::Parse(card.Serialize());
    if (again.size() != 1)
        __builtin_trap();
    const QList<VCardProperty>& written = card.Properties();
    const QList<VCardProperty>& read = again.front().Properties();
    if (read.size() != written.size())
        __builtin_trap();
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read.at(i).group != written.at(i).group || read.at(i).name != written.at(i).name ||
            read.at(i).params != written.at(i).params || read.at(i).Text() != written.at(i).Text())
            __builtin_trap();
    }
}

} // namespace FuzzSupport

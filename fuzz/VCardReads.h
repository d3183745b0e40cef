#pragma once

// What both vCard harnesses read of a text: its cards, checked to be
// placed inside it one for one (a card without its place, or a place
// outside the text, stops the run), and of a card each property unescaped
// and split and the card searched, as the address-book import does.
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

} // namespace FuzzSupport

#pragma once

// The cards of a vCard text, checked to be placed inside it one for one:
// a card without its place, or a place outside the text, stops the run.
#include "platform/VCard.h"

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

} // namespace FuzzSupport

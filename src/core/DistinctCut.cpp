#include "core/DistinctCut.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The letters of a text measured for one item, and where they stand in
// the text last asked for (Placed).
struct Measured {
    Measured(const DistinctCut::Measure& measure, qsizetype item, const DistinctCut::Positions* positions = nullptr)
        : measure(measure), item(item), positions(positions)
    {
    }

    const DistinctCut::Measure& measure;
    qsizetype item;
    const DistinctCut::Positions* positions;
    mutable QString placedText;
    mutable QList<double> placed;

    double Of(const QString& text) const { return text.isEmpty() ? 0 : measure(text, item); }
    // Where the text's letters end as it is set, one more than its letters;
    // none where the item's positions are not known.
    const QList<double>* Placed(const QString& text) const
    {
        if (!positions || !*positions)
            return nullptr;
        if (placedText.isNull() || placedText != text) {
            placedText = text;
            placed = (*positions)(text, item);
        }
        return placed.size() == text.size() + 1 ? &placed : nullptr;
    }
};

// A length that does not split a letter written as two code units.
qsizetype WholeLetters(const QString& text, qsizetype length, bool fromEnd)
{
    if (length <= 0 || length >= text.size())
        return std::clamp<qsizetype>(length, 0, text.size());
    if (!fromEnd)
        return text.at(length - 1).isHighSurrogate() ? length - 1 : length;
    return text.at(text.size() - length).isLowSurrogate() ? length - 1 : length;
}

// The start (or end) of the text shown before (or after) the sign: at most
// one space beside the sign where the text has spaces there.
QString Head(const QString& text, qsizetype length)
{
    QString head = text.left(length);
    qsizetype spaces = 0;
    while (spaces < head.size() && head.at(head.size() - 1 - spaces).isSpace())
        ++spaces;
    if (spaces > 1)
        head.chop(spaces - 1);
    return spaces == head.size() ? QString() : head;
}

QString Tail(const QString& text, qsizetype length)
{
    QString tail = text.right(length);
    qsizetype spaces = 0;
    while (spaces < tail.size() && tail.at(spaces).isSpace())
        ++spaces;
    if (spaces > 1)
        tail.remove(0, spaces - 1);
    return spaces == tail.size() ? QString() : tail;
}

// The longest start (fromEnd: end) of the text, of at most limit letters,
// within room.
qsizetype Longest(const QString& text, qsizetype limit, double room, const Measured& m, bool fromEnd)
{
    qsizetype low = 0;
    qsizetype high = std::min(limit, text.size());
    const auto piece = [&](qsizetype n) { return fromEnd ? Tail(text, n) : Head(text, n); };
    if (const QList<double>* placed = m.Placed(text)) {
        // Where the letters stand in the whole text tells about how long a
        // piece fits; the measure settles it, a letter at a time from
        // there. Where a piece's width grows with its letters, that is the
        // length the search below finds, with a measure or two in place of
        // one a halving.
        const qsizetype n = text.size();
        const auto placedWidth = [&](qsizetype length) {
            const qsizetype kept = piece(length).size();
            return fromEnd ? placed->at(n) - placed->at(n - kept) : placed->at(kept);
        };
        qsizetype top = high;
        while (low < top) {
            const qsizetype mid = (low + top + 1) / 2;
            if (placedWidth(mid) <= room)
                low = mid;
            else
                top = mid - 1;
        }
        if (low > 0 && m.Of(piece(low)) > room) {
            do
                --low;
            while (low > 0 && m.Of(piece(low)) > room);
        } else {
            while (low < high && m.Of(piece(low + 1)) <= room)
                ++low;
        }
        return WholeLetters(text, low, fromEnd);
    }
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (m.Of(piece(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return WholeLetters(text, low, fromEnd);
}

QString Joined(const QString& text, qsizetype head, qsizetype tail)
{
    return Head(text, head) + DistinctCut::Sign() + Tail(text, tail);
}

// The text cut within width, showing at least needHead letters of its start
// and needTail of its end; without needs, the end takes half the room. None
// where the needs do not fit.
std::optional<QString> Shaped(const QString& text, double width, const Measured& m, qsizetype needHead = 0,
                              qsizetype needTail = 0)
{
    if (width <= 0 || m.Of(text) <= width)
        return text;
    const qsizetype n = text.size();
    needHead = WholeLetters(text, std::min(needHead, n), false);
    needTail = WholeLetters(text, std::min(needTail, n), true);
    const double room = width - m.Of(DistinctCut::Sign());
    if (room < 0)
        return std::nullopt;
    qsizetype head = needHead;
    qsizetype tail = needTail;
    if (needHead > 0 && needTail == 0) {
        tail = Longest(text, n - head - 1, room - m.Of(Head(text, head)), m, true);
    } else if (needTail > 0) {
        head = std::max(needHead, Longest(text, n - tail - 1, room - m.Of(Tail(text, tail)), m, false));
    } else {
        tail = Longest(text, n - 1, room / 2, m, true);
        // The end shown starts at a word where that keeps two thirds of
        // it; the room it leaves goes to the start.
        qsizetype word = 0;
        while (word < tail && !text.at(n - tail + word - 1).isSpace())
            ++word;
        if (word > 0 && word < tail && word <= tail / 3)
            tail -= word;
        head = Longest(text, n - tail - 1, room - m.Of(Tail(text, tail)), m, false);
    }
    if (head + tail >= n)
        head = std::max<qsizetype>(0, n - tail - 1);
    // Pieces set apart and together may differ by a point or two.
    QString shown = Joined(text, head, tail);
    while (m.Of(shown) > width) {
        if (head > needHead)
            head = WholeLetters(text, head - 1, false);
        else if (tail > needTail)
            tail = WholeLetters(text, tail - 1, true);
        else
            return std::nullopt;
        shown = Joined(text, head, tail);
    }
    return shown;
}

// The text cut at its end alone: its longest start that fits with the sign.
QString CutAtEnd(const QString& text, double width, const Measured& m)
{
    if (width <= 0 || m.Of(text) <= width)
        return text;
    const double room = width - m.Of(DistinctCut::Sign());
    qsizetype head = room > 0 ? Longest(text, text.size() - 1, room, m, false) : 0;
    QString shown = Head(text, head) + DistinctCut::Sign();
    while (head > 0 && m.Of(shown) > width) {
        head = WholeLetters(text, head - 1, false);
        shown = Head(text, head) + DistinctCut::Sign();
    }
    return shown;
}

QString CutOne(const QString& text, double width, const Measured& m, const QString& keptEnd)
{
    if (width <= 0 || m.Of(text) <= width)
        return text;
    if (keptEnd.isEmpty() || !text.endsWith(keptEnd) || keptEnd.size() >= text.size())
        return Shaped(text, width, m).value_or(DistinctCut::Sign());
    // The spaces between the name and its end stay with the end.
    QString name = text.chopped(keptEnd.size());
    QString kept = keptEnd;
    while (!name.isEmpty() && name.back().isSpace()) {
        kept.prepend(name.back());
        name.chop(1);
    }
    if (name.trimmed().isEmpty())
        return Shaped(text, width, m).value_or(DistinctCut::Sign());
    const double least = std::max(1.0, width / 3);
    const double keptWidth = m.Of(kept);
    if (width - keptWidth < least) {
        // The name keeps its third; the end is cut inside in what is left,
        // keeping its own end (a matter's number).
        const QString start = Shaped(name, least, m).value_or(DistinctCut::Sign());
        return start + Shaped(kept, width - m.Of(start), m).value_or(DistinctCut::Sign());
    }
    constexpr int kTries = 3;
    for (int step = 0;; ++step) {
        const double room = step < kTries ? std::max(least, width - keptWidth - step) : least;
        const QString cut = Shaped(name, room, m).value_or(DistinctCut::Sign()) + kept;
        if (m.Of(cut) <= width || room == least)
            return cut;
    }
}

// The length of what two texts share at their start (fromEnd: their end).
qsizetype Shared(const QString& a, const QString& b, bool fromEnd)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    if (fromEnd) {
        while (n < most && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
            ++n;
    } else {
        while (n < most && a.at(n) == b.at(n))
            ++n;
    }
    return n;
}

QString Reversed(const QString& text)
{
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

// For each of the different texts, the most it shares at its start and at
// its end with any other: found among its neighbours in sorted order, so
// the work grows with the texts' number, not its square.
void MostShared(const QStringList& texts, QList<qsizetype>& starts, QList<qsizetype>& ends)
{
    const qsizetype count = texts.size();
    starts = QList<qsizetype>(count, 0);
    ends = QList<qsizetype>(count, 0);
    std::vector<qsizetype> order(count);
    for (int pass = 0; pass < 2; ++pass) {
        const bool fromEnd = pass == 1;
        QStringList keys = texts;
        if (fromEnd)
            for (QString& key : keys)
                key = Reversed(key);
        for (qsizetype i = 0; i < count; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys.at(a) < keys.at(b); });
        QList<qsizetype>& most = fromEnd ? ends : starts;
        for (qsizetype k = 0; k + 1 < count; ++k) {
            const qsizetype shared = Shared(keys.at(order[k]), keys.at(order[k + 1]), false);
            most[order[k]] = std::max(most[order[k]], shared);
            most[order[k + 1]] = std::max(most[order[k + 1]], shared);
        }
    }
}

// The start of the word the letter at index stands in.
qsizetype WordStart(const QString& text, qsizetype index)
{
    while (index > 0 && !text.at(index - 1).isSpace())
        --index;
    return index;
}

// The text cut so that it shows the part it does not share with the texts
// it read like: its end back to that part (from the start of the word it
// begins in, where that fits), else its start up to that part, else the
// part itself between two signs.
QString CutToDiffer(const DistinctCut::Item& item, const Measured& m, qsizetype sharedStart, qsizetype sharedEnd)
{
    const QString& text = item.text;
    const qsizetype n = text.size();
    const qsizetype kept = !item.keptEnd.isEmpty() && text.endsWith(item.keptEnd) ? item.keptEnd.size() : 0;
    const qsizetype needTail = std::max(kept, std::min(n, sharedEnd + 1));
    const qsizetype wordTail = n - WordStart(text, n - needTail);
    // The kept end whole where it fits, else the part that differs alone.
    const qsizetype differs = std::min(n, sharedEnd + 1);
    for (qsizetype tail : {wordTail, needTail, n - WordStart(text, n - differs), differs})
        if (auto shown = Shaped(text, item.width, m, 0, tail))
            return *shown;
    const qsizetype needHead = std::min(n, sharedStart + 1);
    if (kept > 0)
        if (auto shown = Shaped(text, item.width, m, needHead, kept))
            return *shown;
    if (auto shown = Shaped(text, item.width, m, needHead, 0))
        return *shown;
    const qsizetype from = WordStart(text, std::min(sharedStart, n - 1));
    const QString sign = DistinctCut::Sign();
    return sign + CutAtEnd(text.mid(from), item.width - m.Of(sign), m);
}

QString ReadAs(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// A text as names are compared: read as, without spaces. A text of letters
// below the combining marks alone is read as it is written.
QString Key(const QString& text)
{
    const bool composed = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
    QString key = composed ? text : ReadAs(text);
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

// The sorted keys that start with prefix: their first index and the one
// after their last.
std::pair<qsizetype, qsizetype> StartingWith(const QStringList& sorted, const QString& prefix)
{
    const auto first = std::lower_bound(sorted.cbegin(), sorted.cend(), prefix);
    auto last = first;
    if (!prefix.isEmpty())
        last = std::lower_bound(first, sorted.cend(), prefix + QChar(0xFFFF));
    else
        last = sorted.cend();
    return {first - sorted.cbegin(), last - sorted.cbegin()};
}

// The most a key shares at its start with another key of the sorted list:
// found beside its own place.
qsizetype MostSharedIn(const QStringList& sorted, const QString& key)
{
    const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), key);
    qsizetype most = 0;
    if (at != sorted.cbegin())
        most = std::max(most, Shared(*(at - 1), key, false));
    auto next = at;
    while (next != sorted.cend() && *next == key)
        ++next;
    if (next != sorted.cend())
        most = std::max(most, Shared(*next, key, false));
    return most;
}

// The letters of text (spaces counted) that hold count letters that are
// not spaces, from its start (fromEnd: its end).
qsizetype WithSpaces(const QString& text, qsizetype count, bool fromEnd)
{
    qsizetype letters = 0;
    qsizetype n = 0;
    while (n < text.size() && letters < count) {
        const QChar c = fromEnd ? text.at(text.size() - 1 - n) : text.at(n);
        if (!c.isSpace())
            ++letters;
        ++n;
    }
    return n;
}

// Whether the pieces of a cut (split at its signs, as keys) read as the
// whole key: it starts with the first, ends with the last, and holds those
// between in order.
bool PiecesRead(const QStringList& pieces, const QString& whole)
{
    if (pieces.size() == 1)
        return pieces.front() == whole;
    if (!whole.startsWith(pieces.front()) || !whole.endsWith(pieces.back()))
        return false;
    qsizetype at = pieces.front().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        at = whole.indexOf(pieces.at(i), at);
        if (at < 0)
            return false;
        at += pieces.at(i).size();
    }
    return at <= whole.size() - pieces.back().size();
}

} // namespace

DistinctCut::Names::Names(const QStringList& names)
{
    m_keys.reserve(names.size());
    for (const QString& name : names) {
        const QString key = Key(name);
        if (!key.isEmpty())
            m_keys << key;
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    m_reversed.reserve(m_keys.size());
    for (const QString& key : std::as_const(m_keys))
        m_reversed << Reversed(key);
    std::sort(m_reversed.begin(), m_reversed.end());
}

qsizetype DistinctCut::Names::SharedStart(const QString& name) const
{
    return MostSharedIn(m_keys, Key(name));
}

qsizetype DistinctCut::Names::SharedEnd(const QString& name) const
{
    return MostSharedIn(m_reversed, Reversed(Key(name)));
}

DistinctCut::Names DistinctCut::Names::Joined(const QList<const Names*>& parts)
{
    Names joined;
    for (const Names* part : parts)
        if (part)
            joined.m_keys += part->m_keys;
    std::sort(joined.m_keys.begin(), joined.m_keys.end());
    joined.m_keys.erase(std::unique(joined.m_keys.begin(), joined.m_keys.end()), joined.m_keys.end());
    joined.m_reversed.reserve(joined.m_keys.size());
    for (const QString& key : std::as_const(joined.m_keys))
        joined.m_reversed << Reversed(key);
    std::sort(joined.m_reversed.begin(), joined.m_reversed.end());
    return joined;
}

DistinctCut::Names DistinctCut::Names::After(const QString& start) const
{
    const QString key = Key(start);
    const auto [first, last] = StartingWith(m_keys, key);
    QStringList rests;
    rests.reserve(last - first);
    for (qsizetype i = first; i < last; ++i)
        rests << m_keys.at(i).mid(key.size());
    return Names(rests);
}

bool DistinctCut::Names::ReadsAsOther(const QString& shown, const QString& name, const QString& before,
                                      const QString& after) const
{
    if (m_keys.isEmpty())
        return false;
    const QString sign = Sign();
    const QStringList pieces = Key(shown).split(sign);
    const QString own = Key(name);
    const QString head = Key(before);
    const QString foot = Key(after);
    // What the first and last pieces ask of the name itself: a piece within
    // what stands around the name asks nothing of it.
    const QString& first = pieces.front();
    const QString& last = pieces.back();
    if (pieces.size() > 1 && (!first.startsWith(head) && !head.startsWith(first)))
        return false;
    const QString start = first.size() > head.size() ? first.mid(head.size()) : QString();
    const QString end = last.size() > foot.size() ? last.chopped(foot.size()) : QString();
    if (pieces.size() == 1) {
        // A text shown whole reads as the one name it is.
        const QString whole = first;
        if (whole.size() < head.size() + foot.size())
            return false;
        const QString inner = whole.mid(head.size(), whole.size() - head.size() - foot.size());
        return inner != own && std::binary_search(m_keys.cbegin(), m_keys.cend(), inner);
    }
    const auto [startFirst, startLast] = StartingWith(m_keys, start);
    const auto [endFirst, endLast] = StartingWith(m_reversed, Reversed(end));
    const bool byStart = startLast - startFirst <= endLast - endFirst;
    const qsizetype from = byStart ? startFirst : endFirst;
    const qsizetype to = byStart ? startLast : endLast;
    for (qsizetype i = from; i < to; ++i) {
        const QString other = byStart ? m_keys.at(i) : Reversed(m_reversed.at(i));
        if (other != own && PiecesRead(pieces, head + other + foot))
            return true;
    }
    return false;
}

QString DistinctCut::CutAmong(const Item& item, const Measure& measure, const Among& among, const Positions& positions)
{
    const Measured m{measure, 0, &positions};
    const QString shown = CutOne(item.text, item.width, m, item.keptEnd);
    if (shown == item.text)
        return shown;
    // The name inside what stands around it; what is not around it is all
    // name.
    const bool around = item.text.startsWith(among.before) && item.text.endsWith(among.after)
                        && item.text.size() > among.before.size() + among.after.size();
    const QString before = around ? among.before : QString();
    const QString after = around ? among.after : QString();
    const QString name = item.text.mid(before.size(), item.text.size() - before.size() - after.size());
    const auto readsAsOther = [&](const QString& cut) {
        return std::any_of(among.names.cbegin(), among.names.cend(), [&](const Names* names) {
            return names && names->ReadsAsOther(cut, name, before, after);
        });
    };
    if (!readsAsOther(shown))
        return shown;
    // What the name shares with the names most like it, at either end, in
    // letters of the whole text.
    qsizetype start = 0;
    qsizetype end = 0;
    for (const Names* names : among.names) {
        if (!names)
            continue;
        start = std::max(start, names->SharedStart(name));
        end = std::max(end, names->SharedEnd(name));
    }
    // Spaces do not count: the letter that differs is the next one that
    // is no space.
    const qsizetype sharedStart = before.size() + WithSpaces(name, start + 1, false) - 1;
    const qsizetype sharedEnd = after.size() + WithSpaces(name, end + 1, true) - 1;
    const QString again = CutToDiffer(item, m, sharedStart, sharedEnd);
    if (!readsAsOther(again))
        return again;
    // The other shapes that show where it differs, the first that reads as
    // this name alone.
    const qsizetype n = item.text.size();
    const qsizetype needHead = std::min(n, sharedStart + 1);
    const qsizetype needTail = std::min(n, sharedEnd + 1);
    for (const auto& [head, tail] : {std::pair{qsizetype(0), needTail}, std::pair{needHead, qsizetype(0)},
                                     std::pair{needHead, needTail}})
        if (auto cut = Shaped(item.text, item.width, m, head, tail); cut && !readsAsOther(*cut))
            return *cut;
    return again;
}

QString DistinctCut::Sign()
{
    return QString(QChar(0x2026));
}

QString DistinctCut::Cut(const QString& text, double width, const Measure& measure, const QString& keptEnd,
                         const Positions& positions)
{
    return CutOne(text, width, Measured{measure, 0, &positions}, keptEnd);
}

QStringList DistinctCut::CutApart(const QList<Item>& items, const Measure& measure, const Positions& positions)
{
    QStringList shown;
    shown.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        shown << CutOne(items.at(i).text, items.at(i).width, Measured{measure, i, &positions}, items.at(i).keptEnd);
    // Twice over: a text cut again to differ may meet another's cut.
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        // The items by what they read as shown, and the texts behind each.
        QHash<QString, QList<qsizetype>> byShown;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (shown.at(i) != items.at(i).text)
                byShown[ReadAs(shown.at(i))] << i;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (shown.at(i) == items.at(i).text) {
                const auto found = byShown.find(ReadAs(shown.at(i)));
                if (found != byShown.end())
                    found->prepend(i);
            }
        bool changed = false;
        for (auto group = byShown.cbegin(); group != byShown.cend(); ++group) {
            if (group->size() < 2)
                continue;
            QStringList texts;
            QHash<QString, qsizetype> textIndex;
            for (qsizetype i : *group) {
                const QString read = ReadAs(items.at(i).text);
                if (!textIndex.contains(read)) {
                    textIndex.insert(read, texts.size());
                    texts << read;
                }
            }
            if (texts.size() < 2)
                continue;
            QList<qsizetype> starts;
            QList<qsizetype> ends;
            MostShared(texts, starts, ends);
            for (qsizetype i : *group) {
                // A text shown whole stays whole: the others move off it.
                if (shown.at(i) == items.at(i).text)
                    continue;
                const qsizetype t = textIndex.value(ReadAs(items.at(i).text));
                const QString again = CutToDiffer(items.at(i), Measured{measure, i, &positions}, starts.at(t), ends.at(t));
                if (again != shown.at(i)) {
                    shown[i] = again;
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
    return shown;
}

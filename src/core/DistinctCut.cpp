#include "core/DistinctCut.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The letters of a text measured for one item.
struct Measured {
    const DistinctCut::Measure& measure;
    qsizetype item;
    double Of(const QString& text) const { return text.isEmpty() ? 0 : measure(text, item); }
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

} // namespace

QString DistinctCut::Sign()
{
    return QString(QChar(0x2026));
}

QString DistinctCut::Cut(const QString& text, double width, const Measure& measure, const QString& keptEnd)
{
    return CutOne(text, width, Measured{measure, 0}, keptEnd);
}

QStringList DistinctCut::CutApart(const QList<Item>& items, const Measure& measure)
{
    QStringList shown;
    shown.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        shown << CutOne(items.at(i).text, items.at(i).width, Measured{measure, i}, items.at(i).keptEnd);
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
                const QString again = CutToDiffer(items.at(i), Measured{measure, i}, starts.at(t), ends.at(t));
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

#include "reports/engine/ReportRow.h"

#include "core/KeptLast.h"

#include <limits>

#include <QMetaType>

namespace {

// The same value: of one type, equal, and for texts alike in being null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType() || a != b)
        return false;
    if (a.typeId() != QMetaType::QString)
        return true;
    return static_cast<const QString*>(a.constData())->isNull() == static_cast<const QString*>(b.constData())->isNull();
}

} // namespace

ReportRow::ReportRow(const QStringList& keys)
{
    // Rows are mostly made one after another from one key list: they share
    // one shape, found again while the list is the same one.
    thread_local SharedCells last;
    if (!last || last->keys.constData() != keys.constData() || last->keys.size() != keys.size()) {
        last = SharedCells(new Shape);
        last->keys = keys;
    }
    m_shape = last;
    // Reserved first: a list grown by resize keeps room for about twice
    // as many values, which a row of many keeps for good.
    m_values.reserve(keys.size());
    m_values.resize(keys.size());
}

ReportRow::SharedCells ReportRow::Share(const QStringList& keys, const QList<std::pair<int, QVariant>>& shared)
{
    SharedCells shape(new Shape);
    shape->keys = keys;
    if (shared.isEmpty()) {
        shape->owned = static_cast<int>(keys.size());
        return shape;
    }
    shape->values.resize(keys.size());
    shape->positions.fill(0, keys.size());
    for (const auto& [index, value] : shared) {
        shape->values[index] = value;
        shape->positions[index] = -1;
    }
    for (int& own : shape->positions) {
        if (own >= 0)
            own = shape->owned++;
    }
    return shape;
}

ReportRow::SharedCells ReportRow::ShareAlike(const QStringList& keys, const QList<std::pair<int, QVariant>>& shared)
{
    SharedCells made = Share(keys, shared);
    // Alike: the same keys, shared at the same places with the same values.
    const auto alike = [&](const Shape& known) {
        if (known.keys != made->keys || known.positions != made->positions)
            return false;
        for (qsizetype i = 0; i < made->positions.size(); ++i) {
            if (made->positions.at(i) < 0 && !sameValue(known.values.at(i), made->values.at(i)))
                return false;
        }
        return true;
    };
    thread_local KeptLast<SharedCells, 8> recent;
    if (const SharedCells* shape = recent.Find([&](const SharedCells& each) { return alike(*each); }))
        return *shape;
    recent.Keep(made);
    return made;
}

ReportRow::SharedCells ReportRow::Pool(const QStringList& keys, const QList<std::pair<int, QVariant>>& shared,
                                       const QList<int>& pooled)
{
    SharedCells shape(new Shape);
    shape->keys = keys;
    shape->values.resize(keys.size());
    shape->positions.fill(0, keys.size());
    for (const auto& [index, value] : shared) {
        shape->values[index] = value;
        shape->positions[index] = -1;
    }
    shape->pools.resize(keys.size());
    shape->finders.resize(keys.size());
    shape->lastCodes.fill(0, keys.size());
    for (const int index : pooled) {
        if (shape->positions.at(index) != 0)
            continue;
        shape->positions[index] = -2 - shape->pooled++;
        // Number 0: the value of a key not set yet.
        shape->pools[index].append(QVariant());
    }
    for (int& own : shape->positions) {
        if (own == 0)
            own = shape->owned++;
    }
    shape->growing = true;
    return shape;
}

void ReportRow::Settle(Shape& shape)
{
    shape.growing = false;
    shape.finders.clear();
    shape.finders.squeeze();
    shape.lastCodes.clear();
    shape.lastCodes.squeeze();
    for (QList<QVariant>& pool : shape.pools)
        pool.squeeze();
}

ReportRow::ReportRow(SharedCells shape) : m_shape(std::move(shape))
{
    if (m_shape) {
        const qsizetype count = m_shape->positions.isEmpty() ? m_shape->keys.size() : m_shape->owned;
        const qsizetype dozens = (m_shape->pooled + Codes::kCount - 1) / Codes::kCount;
        m_values.reserve(count + dozens);
        m_values.resize(count);
        for (qsizetype d = 0; d < dozens; ++d)
            m_values.append(QVariant::fromValue(Codes{}));
    }
}

const QVariant& ReportRow::pooledValue(int index, int pooled) const
{
    const QVariant& dozen = m_values.at(m_shape->owned + pooled / Codes::kCount);
    const quint16 code = static_cast<const Codes*>(dozen.constData())->at.at(pooled % Codes::kCount);
    return m_shape->pools.at(index).at(code);
}

bool ReportRow::setPooled(int index, int pooled, const QVariant& value)
{
    if (sameValue(pooledValue(index, pooled), value))
        return true;
    // A settled list takes no new value; nor does one of every number.
    if (!m_shape->growing || value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    QHash<QString, int>& finder = m_shape->finders[index];
    QList<QVariant>& pool = m_shape->pools[index];
    int& last = m_shape->lastCodes[index];
    // The rows' texts mostly come from texts made once and shared: the one
    // given last is found again without a search.
    const auto* lastText = last > 0 ? static_cast<const QString*>(pool.at(last).constData()) : nullptr;
    // A null text is told from the empty one, which the finder takes alike.
    int code = -1;
    if (lastText && !text.isNull() && lastText->constData() == text.constData() && lastText->size() == text.size()) {
        code = last;
    } else if (text.isNull()) {
        for (qsizetype c = 1; c < pool.size() && code < 0; ++c) {
            if (sameValue(pool.at(c), value))
                code = static_cast<int>(c);
        }
    } else if (const auto found = finder.constFind(text); found != finder.cend()) {
        code = *found;
    }
    if (code < 0) {
        if (pool.size() > std::numeric_limits<quint16>::max())
            return false;
        code = static_cast<int>(pool.size());
        pool.append(QVariant(text));
        if (!text.isNull())
            finder.insert(text, code);
    }
    last = code;
    QVariant& dozen = m_values[m_shape->owned + pooled / Codes::kCount];
    static_cast<Codes*>(dozen.data())->at.at(pooled % Codes::kCount) = static_cast<quint16>(code);
    return true;
}

const QStringList& ReportRow::Keys() const
{
    static const QStringList none;
    return m_shape ? m_shape->keys : none;
}

bool ReportRow::keepsSharedValue(int index, const QVariant& value)
{
    const int position = m_shape->positions.at(index);
    if (position == -1 ? sameValue(m_shape->values.at(index), value) : setPooled(index, -2 - position, value))
        return true;
    ownAll();
    return false;
}

void ReportRow::ownAll()
{
    if (!m_shape) {
        m_shape = SharedCells(new Shape);
        return;
    }
    if (!m_shape->positions.isEmpty()) {
        QList<QVariant> all;
        all.reserve(m_shape->keys.size());
        for (int i = 0; i < Count(); ++i)
            all.append(ValueAt(i));
        m_values = std::move(all);
        SharedCells own(new Shape);
        own->keys = m_shape->keys;
        m_shape = std::move(own);
        return;
    }
    m_shape.detach();
}

int ReportRow::IndexOf(const QString& key) const
{
    // Callers mostly spell keys as they were added: the exact test is cheap
    // and settles those before any case folding.
    const qsizetype count = Count();
    if (count == 0)
        return -1;
    const QStringList& keys = m_shape->keys;
    for (qsizetype i = 0; i < count; ++i) {
        if (keys.at(i) == key)
            return static_cast<int>(i);
    }
    // Keys folded letter by letter are alike only at the same length, so
    // the fold is tried on those alone: a key that is not there (a cell's
    // kept end, mostly) costs a length test a key.
    for (qsizetype i = 0; i < count; ++i) {
        const QString& each = keys.at(i);
        if (each.size() == key.size() && each.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant ReportRow::Value(const QString& key, const QVariant& fallback) const
{
    const int index = IndexOf(key);
    return index < 0 ? fallback : ValueAt(index);
}

QString ReportRow::Text(const QString& key) const
{
    const int index = IndexOf(key);
    return index < 0 ? QString() : ValueAt(index).toString();
}

void ReportRow::Set(const QString& key, const QVariant& value)
{
    const int index = IndexOf(key);
    if (index >= 0) {
        SetValueAt(index, value);
        return;
    }
    ownAll();
    m_shape->keys.append(key);
    m_values.append(value);
}

bool ReportRow::Remove(const QString& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return false;
    ownAll();
    m_shape->keys.removeAt(index);
    m_values.removeAt(index);
    return true;
}

bool operator==(const ReportRow& a, const ReportRow& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        if (a.ValueAt(i) != b.ValueAt(i))
            return false;
    }
    for (int i = 0; i < a.Count(); ++i) {
        if (a.KeyAt(i).compare(b.KeyAt(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

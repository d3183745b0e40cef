#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

class ReportData;

// The rows of a data group past the ones the group holds: the group's own
// query, in its order (the entry id last, so rows that tie keep one order),
// from the first row not held. It is fixed once made and shared by every
// rendering of the report, on any thread; each rendering reads it through a
// ReportRowCursor of its own.
class ReportRowSource {
public:
    // sql is the group's query with its ORDER BY, values its bound values;
    // held is how many of its first rows the group holds, rest how many
    // follow them, typeCounts the rest's rows by entry type. builder builds
    // the rows as the group built its own.
    ReportRowSource(QString dataFile, QString sql, QVariantList values, qsizetype held, qsizetype rest,
                    QHash<int, qsizetype> typeCounts, std::shared_ptr<const ReportData> builder);

    [[nodiscard]] const QString& DataFile() const { return m_dataFile; }
    [[nodiscard]] const QString& Sql() const { return m_sql; }
    [[nodiscard]] const QVariantList& Values() const { return m_values; }
    // The rows the group holds before the rest.
    [[nodiscard]] qsizetype Held() const { return m_held; }
    // The rows of the rest.
    [[nodiscard]] qsizetype Count() const { return m_rest; }
    // The rows of the rest that carry the entry type.
    [[nodiscard]] qsizetype TypeCount(int type) const { return m_typeCounts.value(type); }
    [[nodiscard]] const ReportData& Builder() const { return *m_builder; }

    // A group of more rows than StreamAbove holds its first HeldRows rows
    // and streams the rest; HeldRows covers the first pages of a preview.
    [[nodiscard]] static qsizetype StreamAbove();
    [[nodiscard]] static qsizetype HeldRows();
    // Both at once (a held count above the threshold is taken as the
    // threshold); at least one row is held.
    static void SetLimits(qsizetype streamAbove, qsizetype heldRows);

private:
    QString m_dataFile;
    QString m_sql;
    QVariantList m_values;
    qsizetype m_held = 0;
    qsizetype m_rest = 0;
    QHash<int, qsizetype> m_typeCounts;
    std::shared_ptr<const ReportData> m_builder;
};

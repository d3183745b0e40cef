#pragma once

#include "core/Prefs.h"
#include "reports/engine/FieldId.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Numbers and names that several parts of the report engine read alike.
namespace ReportConstants {

// The invoice's own category id.
inline constexpr int kInvoiceCategory = -11;

// The size a title is drawn at when its layout holds none.
inline constexpr int kDefaultTitleSize = 18;

// The report settings that put one kind of entry first.
inline QString ExpenseFirstSetting() { return QStringLiteral("Show Expense entries first"); }
inline QString TimeFirstSetting() { return QStringLiteral("Show Time entries first"); }

// Letter case ignored.
inline bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
inline bool SameName(const QString& a, const char* b) { return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0; }

// The label of a field id; empty for an id that names no field.
inline QString FieldLabel(FieldId field)
{
    if (Id(field) < 0 || Id(field) > Prefs::kStringPrefsMax)
        return {};
    return Prefs::StringPrefs(Prefs::StringPref{Id(field)});
}

// The stored numbers of field ids, in order, as the lists of fields a
// report allows hold them.
inline QStringList FieldNumbers(std::initializer_list<FieldId> fields)
{
    QStringList numbers;
    for (const FieldId field : fields)
        numbers.append(QString::number(Id(field)));
    return numbers;
}

// The text of a label preference.
inline QString Label(Prefs::StringPref pref) { return Prefs::StringPrefs(pref); }

// The legend of rows paid from a retainer: the mark such a row's text
// starts with, the caption that names them, and the rule line (the caption
// with its mark, then what the sums under the rows count), printed whole.
// hoursCounted: a report's rule, whose subtotals count the rows' hours and
// leave their amounts out; otherwise an invoice's, whose subtotals count
// neither.
inline QString RetainerRowMark() { return QStringLiteral("* "); }
inline QString RetainerRowCaption() { return QStringLiteral("Paid by retainer"); }
inline QString RetainerRowSums(bool hoursCounted)
{
    return hoursCounted ? QStringLiteral("hours in subtotals, amounts not") : QStringLiteral("not in subtotals");
}
inline QStringList RetainerRowRule(bool hoursCounted)
{
    return {RetainerRowMark() + RetainerRowCaption() + QStringLiteral(": ") + RetainerRowSums(hoursCounted)};
}

} // namespace ReportConstants

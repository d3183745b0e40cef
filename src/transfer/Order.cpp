#include "transfer/Order.h"

#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"

namespace Order {

namespace {

constexpr int kLeastSavedColumns = 10;

bool isColumn(int c) { return c >= 1 && c <= kColumnCount; }

} // namespace

QList<int>& OrderArr()
{
    static QList<int> columns;
    return columns;
}

QList<int>& RunOrder()
{
    static QList<int> columns;
    return columns;
}

void LoadOrderArray()
{
    Trail("Order.LoadOrderArray", [] {
        OrderArr().clear();
        RunOrder().clear();
        const QString saved = Prefs::StringPrefs(Prefs::kExportColumnOrder);
        const QStringList fields = saved.isEmpty() ? QStringList() : saved.split(QLatin1Char('\t'));
        if (fields.size() < kLeastSavedColumns) {
            LoadDefaultOrder();
            return;
        }
        for (const QString& field : fields) {
            bool ok = false;
            const int c = field.trimmed().toInt(&ok);
            // A damaged order must not name a column the tables lack.
            if (!ok || !isColumn(c) || OrderArr().contains(c))
                continue;
            OrderArr().append(c);
            if (!Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)))
                RunOrder().append(c);
        }
    });
}

void LoadDefaultOrder()
{
    Trail("Order.LoadDefaultOrder", [] {
        OrderArr().clear();
        RunOrder().clear();
        for (int c = 1; c <= kColumnCount; ++c) {
            OrderArr().append(c);
            RunOrder().append(c);
        }
    });
}

QStringList ColumnNames()
{
    return {QStringLiteral("Client"),     Globals::ProjStr(1),          QStringLiteral("Client Code"),
            QStringLiteral("Job Number"), QStringLiteral("Custom"),     QStringLiteral("Date"),
            QStringLiteral("Category"),   QStringLiteral("Notes"),      QStringLiteral("Billing rate"),
            QStringLiteral("Hours"),      QStringLiteral("Net"),        QStringLiteral("Markup"),
            QStringLiteral("Tax1"),       QStringLiteral("Tax2"),       QStringLiteral("Tax3"),
            QStringLiteral("Writeoff"),   QStringLiteral("Charges"),    QStringLiteral("Estimate"),
            QStringLiteral("PO"),         QStringLiteral("Employee name"), QStringLiteral("Entry type"),
            QStringLiteral("File Source")};
}

void CommitChanges(const QList<QPair<int, bool>>& rows)
{
    Trail("ColumnOrderWin.CommitChanges", [&] {
        QStringList order;
        for (const auto& [column, ticked] : rows) {
            if (!isColumn(column))
                continue;
            order << QString::number(column);
            Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(column)) = !ticked;
        }
        Prefs::StringPrefs(Prefs::kExportColumnOrder) = order.join(QLatin1Char('\t'));
        LoadOrderArray();
    });
}

} // namespace Order

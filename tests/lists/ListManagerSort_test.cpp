// The list manager's sorted view of a list against the order a
// QSortFilterProxyModel gives with the same comparison at every step:
// stable sorts from the order shown, texts compared without regard to
// letter case in every alphabet, job numbers by value, marks, loads.
#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"
#include "lists/ListManagerModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace ListManagerLists;

// The list manager's comparison as a QSortFilterProxyModel compares, one
// text at a time.
class Reference : public QSortFilterProxyModel {
public:
    Reference() { setDynamicSortFilter(false); }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* model = static_cast<const ListManagerModel*>(sourceModel());
        const ListManagerRow& a = model->Rows()[size_t(left.row())];
        const ListManagerRow& b = model->Rows()[size_t(right.row())];
        const int column = left.column();
        if (column == 0)
            return !a.marked && b.marked;
        if (column > 3)
            return false;
        if (model->List() == kProjects && column == 3 && Prefs::BytePrefs(Prefs::kJobNumbering) == 1
            && !Prefs::BoolPrefs(Prefs::kCodeInJobNumbers)) {
            const auto value = [](const QString& text) {
                const double v = Utilities::Val(text);
                return v >= double(std::numeric_limits<qint32>::max()) ? std::numeric_limits<qint32>::max()
                       : v <= double(std::numeric_limits<qint32>::min()) ? std::numeric_limits<qint32>::min()
                                                                          : static_cast<qint32>(v);
            };
            return value(a.text[2]) < value(b.text[2]);
        }
        return a.text[column - 1].compare(b.text[column - 1], Qt::CaseInsensitive) < 0;
    }
};

// The ids in the order shown.
std::vector<qint64> shownOrder(const QAbstractItemModel& view)
{
    std::vector<qint64> ids;
    for (int row = 0; row < view.rowCount(); ++row)
        ids.push_back(view.index(row, 1).data(ListManagerModel::IdRole).toLongLong());
    return ids;
}

ListManagerRow row(qint64 id, const char* client, const char* project, const char* job, bool marked = false)
{
    ListManagerRow r;
    r.id = id;
    r.marked = marked;
    r.text[0] = QString::fromUtf8(client);
    r.text[1] = QString::fromUtf8(project);
    r.text[2] = QString::fromUtf8(job);
    return r;
}

// Projects with names equal but for letter case, accents, other alphabets,
// characters beyond the first plane, and job numbers that order
// differently as texts and as values.
ListManagerRows projects()
{
    return {
        row(1, "beta", "Audit", "10"),          row(2, "Acme", "audit", "9", true),
        row(3, "Émile", "Tax", "2a"),           row(4, "émile", "tax", "-3"),
        row(5, "ΣΟΦΙΑ", "σοφια", "100"),        row(6, "Straße", "STRASSE", ""),
        row(7, "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", "7"), row(8, "\xEE\x80\x80", "Audit", "10", true),
        row(9, "acme", "", "abc"),              row(10, "Acme", "Zeta", "99999999999"),
        row(11, "_x", "Audit ", "0010"),        row(12, "ab~", "Ab", "1e3"),
    };
}

TEST(ListManagerSort, OrdersAsTheTextComparisonAtEveryStep)
{
    const int numbering = Prefs::BytePrefs(Prefs::kJobNumbering);
    const bool codes = Prefs::BoolPrefs(Prefs::kCodeInJobNumbers);
    Prefs::BoolPrefs(Prefs::kCodeInJobNumbers) = false;
    ListManagerModel model(kProjects);
    ListManagerSortProxy sorted;
    sorted.setSourceModel(&model);
    Reference reference;
    reference.setSourceModel(&model);
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetRows(projects(), ListManagerLoads::Headings(kProjects));
    EXPECT_EQ(shownOrder(sorted), shownOrder(reference));

    const struct {
        int column;
        Qt::SortOrder order;
        int numbering;
    } steps[] = {
        {2, Qt::AscendingOrder, 0},  {1, Qt::DescendingOrder, 0}, {0, Qt::AscendingOrder, 0},
        {1, Qt::AscendingOrder, 0},  {3, Qt::AscendingOrder, 1},  {3, Qt::AscendingOrder, 0},
        {3, Qt::DescendingOrder, 1}, {0, Qt::DescendingOrder, 0}, {4, Qt::AscendingOrder, 0},
        {2, Qt::DescendingOrder, 0}, {-1, Qt::AscendingOrder, 0}, {-1, Qt::DescendingOrder, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.column << " " << step.order << " " << step.numbering);
        Prefs::BytePrefs(Prefs::kJobNumbering) = step.numbering;
        const QPersistentModelIndex first = sorted.index(0, 2);
        const qint64 firstID = first.data(ListManagerModel::IdRole).toLongLong();
        sorted.sort(step.column, step.order);
        reference.sort(step.column, step.order);
        EXPECT_EQ(shownOrder(sorted), shownOrder(reference));
        // A kept cell follows its row.
        EXPECT_EQ(first.data(ListManagerModel::IdRole).toLongLong(), firstID);
        EXPECT_EQ(first.column(), 2);
    }

    // A load is shown in the sort chosen, from the order it was read in;
    // a mark that changes moves nothing until the next sort.
    sorted.sort(1, Qt::AscendingOrder);
    reference.sort(1, Qt::AscendingOrder);
    ListManagerRows reloaded = projects();
    std::reverse(reloaded.begin(), reloaded.end());
    model.SetRows(reloaded, ListManagerLoads::Headings(kProjects));
    EXPECT_EQ(shownOrder(sorted), shownOrder(reference));
    model.SetMarkStore([](int, qint64, bool) { return true; });
    sorted.sort(0, Qt::AscendingOrder);
    reference.sort(0, Qt::AscendingOrder);
    const std::vector<qint64> before = shownOrder(sorted);
    ASSERT_TRUE(sorted.setData(sorted.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(shownOrder(sorted), before);
    EXPECT_EQ(sorted.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    sorted.sort(0, Qt::AscendingOrder);
    reference.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(shownOrder(sorted), shownOrder(reference));

    // The headings show with no rows too.
    model.SetRows({}, ListManagerLoads::Headings(kProjects));
    EXPECT_EQ(sorted.rowCount(), 0);
    EXPECT_EQ(sorted.headerData(2, Qt::Horizontal).toString(), model.headerData(2, Qt::Horizontal).toString());
    Prefs::BytePrefs(Prefs::kJobNumbering) = numbering;
    Prefs::BoolPrefs(Prefs::kCodeInJobNumbers) = codes;
}

// Long lists of plain ASCII take the narrow keys; the same list with one
// other character the wide ones; both order as the comparison.
TEST(ListManagerSort, NarrowAndWideKeysOrderAlike)
{
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        ListManagerRows rows;
        for (int i = 0; i < 500; ++i) {
            const QString name = QStringLiteral("%1Matter %2").arg(QChar(i % 3 ? u'M' : u'm')).arg((i * 7919) % 97);
            ListManagerRow r;
            r.id = i + 1;
            r.text[1] = name;
            rows.push_back(r);
        }
        if (wide)
            rows[250].text[1] = QStringLiteral("Ärger");
        ListManagerModel model(kProjects);
        ListManagerSortProxy sorted;
        sorted.setSourceModel(&model);
        Reference reference;
        reference.setSourceModel(&model);
        model.SetRows(rows, ListManagerLoads::Headings(kProjects));
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            sorted.sort(2, order);
            reference.sort(2, order);
            EXPECT_EQ(shownOrder(sorted), shownOrder(reference));
        }
    }
}

} // namespace

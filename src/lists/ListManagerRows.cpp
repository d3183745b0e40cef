/*
 * Loads the rows of the list manager's five lists from the data file and supplies their column
 * headings. Each load builds its SQL from the preferences, then passes it to readRows with a
 * function that turns one record into a ListManagerRow. The storage handed in is emptied, filled
 * and returned as the result, or nothing is returned when the query fails. The texts of a row
 * stand in the order of Headings, after its check column and before its unseen last one, so a
 * change to a list's columns must be made in both places.
 */
#include "lists/ListManagerRows.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/CurrencyFormat.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace ListManagerLists {

namespace {
// The window's lists in the order of its tabs.
constexpr std::array<ListKind, kCount> kKinds{ListKind::Clients, ListKind::Projects, ListKind::Categories,
                                              ListKind::Markups, ListKind::Timekeepers};
} // namespace

// Throws std::out_of_range for a list outside 0 to kCount - 1, -1 included, so callers check the
// list first.
ListKind TypeOf(int list)
{
    return kKinds.at(static_cast<size_t>(list));
}

// The reverse of TypeOf: Categories stands at index 2 of the table and gives 2. Glossary is not in
// the table and is answered with the timekeepers' list; other kinds not found give -1.
int ListOfType(ListKind kind)
{
    for (int list = 0; list < kCount; ++list) {
        if (kKinds[static_cast<size_t>(list)] == kind)
            return list;
    }
    return kind == ListKind::Glossary ? int(kTimekeepers) : -1;
}

} // namespace ListManagerLists

namespace ListManagerLoads {

namespace {

// The LEDES 1998B time export (ShortPrefs kTimeExportFormat).
constexpr int kLedesExport = 1;

// A preference's term, or its default while it is empty.
QString term(Prefs::StringPref pref)
{
    const QString& text = Prefs::StringPrefs(pref);
    return text.isEmpty() ? Prefs::GetDefaultString(pref) : text;
}

// Runs the query, one row at a time into the storage; nothing when it
// failed (logged under the label).
template <typename Each>
std::optional<ListManagerRows> readRows(ListManagerRows&& storage, OBDataBase* db, const char* label,
                                        const QString& sql, const QVariantList& values, Each&& each)
{
    // Taking over the caller's storage and clearing it, rather than starting with a new container,
    // lets a repeated load fill memory that is already allocated.
    ListManagerRows rows = std::move(storage);
    rows.clear();
    const bool read = QMDQuery::forEachRow(db, label, sql, values, [&](const QueryRow& row) {
        rows.push_back(each(row));
        return true;
    });
    // Rows read before the failure are dropped together with the storage, so a caller never gets
    // part of a list.
    if (!read)
        return std::nullopt;
    return rows;
}

// A stored rate of 0 counts as no rate, just as NULL does, so such a listing is marked incomplete
// while its list keeps the default rates.
bool noRate(const QueryRow& row, int column) { return row.IsNull(column) || row.Double(column) == 0; }

// A column's text, shared with the one read before it while the two are the
// same: a client's name, which repeats down the project list, is held once.
class RepeatedText {
public:
    QString Read(const QueryRow& row, int column)
    {
        // The raw bytes are compared before anything is decoded. For names A, A, B the second read
        // returns the first QString, which shares its data, and only the third decodes again. Just
        // one text is remembered, so A, B, A would decode three times. A null column leaves the
        // remembered text as it was.
        const QByteArrayView bytes = row.TextBytes(column);
        if (bytes.isNull())
            return row.Text(column);
        if (!m_bytes.isNull() && bytes == QByteArrayView(m_bytes))
            return m_text;
        // Copied, because the view does not own its bytes and they must still be there to compare
        // with the next row.
        m_bytes = bytes.toByteArray();
        m_text = QString::fromUtf8(bytes);
        return m_text;
    }

private:
    QByteArray m_bytes;
    QString m_text;
};

} // namespace

std::optional<ListManagerRows> Clients(OBDataBase* db, ListManagerRows storage)
{
    return Trail("ListManagerLoads.Clients", [&] {
        const bool codes = Prefs::BoolPrefs(Prefs::kRequireClientCodes);
        const bool rates = Prefs::BytePrefs(Prefs::kStandardRateMode) == 1;
        // The function below reads the columns by their position in this SELECT, so a column added
        // or moved here shifts the numbers there. The same holds for the other loads.
        QString sql = QStringLiteral("SELECT cl_Name, cl_Code, cl_ID, cl_Exclude, cl_BillRate FROM ClientTable");
        // The ISNULL part is needed because in SQL a comparison of NULL with 0 is not true:
        // without it, clients whose mark was never set would vanish from the list.
        if (Prefs::BoolPrefs(Prefs::kHideClients))
            sql += QStringLiteral(" WHERE cl_Exclude = 0 OR cl_Exclude ISNULL");
        sql += QStringLiteral(" ORDER BY cl_Name COLLATE NOCASE");
        return readRows(std::move(storage), db, "ListManager.ShowClientList", sql, {}, [&](const QueryRow& row) {
            ListManagerRow r;
            r.text[0] = row.Text(0);
            // While codes are not required the text stays empty, and the incomplete test below
            // skips it for the same reason.
            if (codes)
                r.text[1] = row.Text(1);
            r.id = row.Int(2);
            r.marked = row.Int(3) != 0;
            r.incomplete = (codes && r.text[1].isEmpty()) || (rates && noRate(row, 4));
            return r;
        });
    });
}

std::optional<ListManagerRows> Projects(OBDataBase* db, qint64 clientID, ListManagerRows storage)
{
    return Trail("ListManagerLoads.Projects", [&] {
        const bool rates = Prefs::BytePrefs(Prefs::kStandardRateMode) == 2;
        const bool withCode = Prefs::BoolPrefs(Prefs::kCodeInJobNumbers);
        const bool codeFirst = Prefs::BytePrefs(Prefs::kJobNumberCodePlacement) == 0;
        // Taken as it is kept, not through term(), so an empty separator is not replaced by a
        // default.
        const QString separator = Prefs::StringPrefs(Prefs::kCodeSeparator);
        // The join leaves out a project whose client is not in ClientTable. The archive condition
        // needs its parentheses: AND binds tighter than OR, so the conditions appended below would
        // otherwise apply to only half of it.
        QString sql = QStringLiteral(
            "SELECT c.cl_Name, c.cl_Code, p.pr_Name, p.pr_JobNum, p.pr_Exclude, p.pr_ID, p.pr_BillRate "
            "FROM ProjectTable p JOIN ClientTable c ON p.pr_Client = c.cl_ID "
            "WHERE (p.pr_Archive = 0 OR p.pr_Archive ISNULL)");
        if (Prefs::BoolPrefs(Prefs::kHideProjects))
            sql += QStringLiteral(" AND (p.pr_Exclude = 0 OR p.pr_Exclude ISNULL)");
        // IS NOT treats NULL as a plain value, so a client with a NULL mark keeps its projects in
        // the list; with <> they would be lost.
        if (Prefs::BoolPrefs(Prefs::kHideClients))
            sql += QStringLiteral(" AND c.cl_Exclude IS NOT 1");
        QVariantList values;
        // A negative id means the projects of all clients; 0 and above limit the list to that one
        // client.
        if (clientID >= 0) {
            sql += QStringLiteral(" AND c.cl_ID = ?");
            values << clientID;
        }
        // The client's name leads the order, which puts equal names next to each other, as
        // RepeatedText needs to share them.
        sql += QStringLiteral(" ORDER BY c.cl_Name, p.pr_Name COLLATE NOCASE");
        RepeatedText client;
        return readRows(std::move(storage), db, "ListManager.ShowProjectList", sql, values, [&](const QueryRow& row) {
            ListManagerRow r;
            r.text[0] = client.Read(row, 0);
            r.text[1] = row.Text(2);
            const QString jobNum = row.Text(3);
            const QString code = withCode ? row.Text(1) : QString();
            // With code AB, separator "-" and number 102 this gives AB-102 when the code goes
            // first and 102-AB otherwise. Without a code the number stands alone, with no
            // separator.
            r.text[2] = code.isEmpty() ? jobNum : codeFirst ? code + separator + jobNum : jobNum + separator + code;
            r.marked = row.Int(4) != 0;
            r.id = row.Int(5);
            r.incomplete = rates && noRate(row, 6);
            return r;
        });
    });
}

std::optional<ListManagerRows> Categories(OBDataBase* db, const QStringList& excludedNames, ListManagerRows storage)
{
    return Trail("ListManagerLoads.Categories", [&] {
        const bool ledes = Prefs::ShortPrefs(Prefs::kTimeExportFormat) == kLedesExport;
        // The category with id 0 and those of the invoice type are never listed. IS NOT keeps a
        // category whose type is NULL, which <> would drop.
        QString sql = QStringLiteral(
            "SELECT bc_Name, bc_Type, bc_Rate, bc_NoRate, bc_ID, bc_ExtrnRef, bc_Exclude FROM BillCatTable "
            "WHERE bc_ID <> 0 AND bc_Type IS NOT ?");
        if (Prefs::BoolPrefs(Prefs::kHideCategories))
            sql += QStringLiteral(" AND (bc_Exclude = 0 OR bc_Exclude ISNULL)");
        sql += QStringLiteral(" ORDER BY bc_Name COLLATE NOCASE");
        auto rows = readRows(std::move(storage), db, "ListManager.ShowCategoryList", sql, {StoredNumber(EntryType::Invoice)}, [&](const QueryRow& row) {
            ListManagerRow r;
            r.text[0] = row.Text(0);
            r.text[1] = EntryTypeName(EntryTypeFromStored(static_cast<int>(row.Int(1))));
            // The no-rate mark wins over the stored rate: NR shows even when bc_Rate holds an
            // amount.
            r.text[2] = row.Int(3) != 0 ? QStringLiteral("NR") : CurrencyFormat::FormatCurr(row.Double(2), true);
            r.id = row.Int(4);
            r.incomplete = ledes && row.Text(5).isEmpty();
            r.marked = row.Int(6) != 0;
            return r;
        });
        // Excluded names compare as the program compares names.
        if (rows && !excludedNames.isEmpty()) {
            // Runs only on a successful load. Erasing keeps the remaining rows in the order they
            // were read.
            std::erase_if(*rows, [&](const ListManagerRow& r) {
                return excludedNames.contains(r.text[0], Qt::CaseInsensitive);
            });
        }
        return rows;
    });
}

std::optional<ListManagerRows> Markups(OBDataBase* db, ListManagerRows storage)
{
    return Trail("ListManagerLoads.Markups", [&] {
        QString sql = QStringLiteral("SELECT mu_Name, mu_Percentage, mu_ID, mu_Exclude FROM MarkupTable");
        if (Prefs::BoolPrefs(Prefs::kHideMarkups))
            sql += QStringLiteral(" WHERE mu_Exclude = 0 OR mu_Exclude ISNULL");
        sql += QStringLiteral(" ORDER BY mu_Name COLLATE NOCASE");
        return readRows(std::move(storage), db, "ListManager:ShowMarkupList", sql, {}, [&](const QueryRow& row) {
            ListManagerRow r;
            r.text[0] = row.Text(0);
            // The percentage is turned into text here, once per load. Markups have no required
            // fields, so incomplete is left at the row's default.
            r.text[1] = PercentText(row.Double(1)) + QLatin1Char('%');
            r.id = row.Int(2);
            r.marked = row.Int(3) != 0;
            return r;
        });
    });
}

std::optional<ListManagerRows> Timekeepers(OBDataBase* db, ListManagerRows storage)
{
    return Trail("ListManagerLoads.Timekeepers", [&] {
        const bool ledes = Prefs::ShortPrefs(Prefs::kTimeExportFormat) == kLedesExport;
        QString sql = QStringLiteral(
            "SELECT us_Name, us_ExtrnRef, us_ID, us_LEDESRole, us_Exclude FROM UserTable");
        if (Prefs::BoolPrefs(Prefs::kHideTimekeepers))
            sql += QStringLiteral(" WHERE us_Exclude = 0 OR us_Exclude ISNULL");
        // Sorted by last name although the list shows us_Name, so the shown names need not look
        // alphabetical.
        sql += QStringLiteral(" ORDER BY us_LastName COLLATE NOCASE");
        return readRows(std::move(storage), db, "ListManager.ShowUserList", sql, {}, [&](const QueryRow& row) {
            ListManagerRow r;
            r.text[0] = row.Text(0);
            r.text[1] = row.Text(1);
            r.id = row.Int(2);
            // A missing code always makes a timekeeper incomplete; a missing role does so only
            // while the LEDES export is chosen.
            r.incomplete = r.text[1].isEmpty() || (ledes && row.Text(3).isEmpty());
            r.marked = row.Int(4) != 0;
            return r;
        });
    });
}

QStringList Headings(int list)
{
    return Trail("ListManagerLoads.Headings", [&] {
        const QString check = QStringLiteral(" ");
        switch (list) {
        case ListManagerLists::kClients:
            // Follows the same preference as the Clients load: the code heading is there exactly
            // when the rows carry codes.
            if (Prefs::BoolPrefs(Prefs::kRequireClientCodes))
                return QStringList{check, term(Prefs::kClientTerm), term(Prefs::kClientCodeTerm), QString()};
            return QStringList{check, term(Prefs::kClientTerm), QString()};
        case ListManagerLists::kProjects:
            return QStringList{check, term(Prefs::kClientTerm), term(Prefs::kProjectTerm),
                               term(Prefs::kJobNumberTerm), QString()};
        case ListManagerLists::kCategories:
            return QStringList{check, term(Prefs::kCategoryTerm), QStringLiteral("Type"), term(Prefs::kRateTerm),
                               QString()};
        case ListManagerLists::kMarkups:
            return QStringList{check, QStringLiteral("Name"), QStringLiteral("Percentage"), QString()};
        case ListManagerLists::kTimekeepers:
            return QStringList{check, QStringLiteral("Name"), QStringLiteral("Code"), QString()};
        // An unknown list gets no headings at all, where TypeOf would throw.
        default:
            return QStringList();
        }
    });
}

QString PercentText(double percent)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Two decimals are always written, so the chop below can only take the last decimal: 12.5 goes
    // from 12.50 to 12.5, 10 from 10.00 to 10.0, while 12.25 stays.
    QString text = locale.toString(std::round(percent * 100) / 100, 'f', 2);
    // One decimal at least, two at most, and no zero before the point.
    if (text.endsWith(locale.zeroDigit()))
        text.chop(1);
    // The zero is matched together with the decimal point, so only values between -1 and 1 lose
    // it: 0.25 becomes .25, -0.5 becomes -.5 and 0 becomes .0, while 10.5 is untouched. Digit and
    // point come from the locale, as in the text itself.
    const QString zero = locale.zeroDigit() + locale.decimalPoint();
    if (text.startsWith(zero))
        text.remove(0, 1);
    else if (text.startsWith(locale.negativeSign() + zero))
        text.remove(1, 1);
    return text;
}

} // namespace ListManagerLoads

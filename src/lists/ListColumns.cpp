/*
 * Turns width texts and preferences into the columns and font a list shows, and writes the user's
 * changes back. WidthsText supplies a text that Apply resolves through Pixels; CurrentText reads
 * the header back into the same form, which StoreWidths can keep. Widths, terms and font live in
 * the preferences, and the only state held here is the installed font chooser. ColumnCount and
 * Headings both follow the client-code preference and must agree, one heading per column.
 */
#include "lists/ListColumns.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <algorithm>
#include <cmath>

namespace {

// The widest a column is taken to be, far beyond any screen; the widths of
// all the columns add up without overflow.
constexpr qint64 kLargestWidth = 1000000;

// The width preference and the records table are looked up by list index only after this test.
bool validList(int list)
{
    return list >= 0 && list < ListColumns::kListCount;
}

class QtFontChooser final : public ListFontChooser {
public:
    std::optional<QFont> ChooseFont(const QFont& current, QWidget* parent) override
    {
        // getFont hands back the starting font on Cancel, so only this flag tells a cancelled
        // dialog from an unchanged choice.
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, parent, QStringLiteral("Text font/size"));
        if (!ok)
            return std::nullopt;
        return font;
    }
};

// Made on first use, starting with Qt's dialog. The reference is to the pointer itself so that Set
// can replace the chooser; it must not be left null, since Current dereferences it unchecked.
std::unique_ptr<ListFontChooser>& installedChooser()
{
    static std::unique_ptr<ListFontChooser> chooser = std::make_unique<QtFontChooser>();
    return chooser;
}

} // namespace

namespace ListColumns {

QString Term(Prefs::StringPref term)
{
    const QString& stored = Prefs::StringPrefs(term);
    return stored.isEmpty() ? Prefs::GetDefaultString(term) : stored;
}

int ColumnCount(int list)
{
    switch (list) {
    case 0:
        return Prefs::BoolPrefs(Prefs::kRequireClientCodes) ? 4 : 3;
    case 1:
    case 2:
        return 5;
    case 3:
    case 4:
        return 4;
    default:
        return 0;
    }
}

QStringList Headings(int list)
{
    // The return type is spelled out because a lambda cannot deduce one from the braced lists
    // below.
    return Trail("ListColumns.Headings", [&]() -> QStringList {
        const QString check = QStringLiteral(" ");
        switch (list) {
        case 0:
            if (Prefs::BoolPrefs(Prefs::kRequireClientCodes))
                return {check, Term(Prefs::kClientTerm), Term(Prefs::kClientCodeTerm), QString()};
            return {check, Term(Prefs::kClientTerm), QString()};
        case 1:
            return {check, Term(Prefs::kClientTerm), Term(Prefs::kProjectTerm), Term(Prefs::kJobNumberTerm),
                    QString()};
        case 2:
            return {check, Term(Prefs::kCategoryTerm), QStringLiteral("Type"), Term(Prefs::kRateTerm), QString()};
        case 3:
            return {check, QStringLiteral("Name"), QStringLiteral("Percentage"), QString()};
        case 4:
            return {check, QStringLiteral("Name"), QStringLiteral("Code"), QString()};
        default:
            return {};
        }
    });
}

QString WidthsText(int list)
{
    return Trail("ListColumns.WidthsText", [&]() -> QString {
        if (!validList(list))
            return {};
        const QString& stored = Prefs::StringPrefs(Prefs::ListColumnWidths(list));
        // With nothing stored, three columns end up as "20,,0" and five as "20,,,,0". A stored
        // "20,180,96,0" becomes "20,180,0" once client codes are no longer required and the list
        // has three columns.
        QStringList entries = stored.isEmpty() ? QStringList(4, QString()) : stored.split(QLatin1Char(','));
        entries.resize(ColumnCount(list));
        entries.last() = QStringLiteral("0");
        entries.first() = QStringLiteral("20");
        return entries.join(QLatin1Char(','));
    });
}

QVector<int> Pixels(const QString& widthsText, int columns, int available)
{
    QStringList entries = widthsText.split(QLatin1Char(','));
    entries.resize(std::max(columns, 0));
    QVector<int> pixels(entries.size(), 0);
    QVector<int> shared;
    int used = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed();
        if (entry.isEmpty() || entry == QLatin1String("*")) {
            shared.append(i);
            continue;
        }
        bool ok = false;
        double width = 0.0;
        if (entry.endsWith(QLatin1Char('%'))) {
            const double percent = entry.chopped(1).trimmed().toDouble(&ok);
            width = std::floor(available * percent / 100.0);
        } else {
            width = entry.toDouble(&ok);
        }
        // A width no column can have (the text comes from the settings
        // file) reads as no width, like any other unreadable entry.
        pixels[i] = ok ? static_cast<int>(Utilities::WholeNumber(width, 0, kLargestWidth).value_or(0)) : 0;
        used += pixels[i];
    }
    if (!shared.isEmpty()) {
        // When the settled widths already exceed the list, the sharing columns get 0 rather than a
        // negative width.
        const int left = std::max(available - used, 0);
        const int count = static_cast<int>(shared.size());
        // The remainder goes out one pixel each from the left, so none is lost: 101 pixels over
        // two columns become 51 and 50.
        for (int k = 0; k < count; ++k)
            pixels[shared[k]] = left / count + (k < left % count ? 1 : 0);
    }
    return pixels;
}

void Apply(QHeaderView& header, const QString& widthsText, int available)
{
    Trail("ListColumns.Apply", [&] {
        // A width of 0 keeps a column out of sight.
        header.setMinimumSectionSize(0);
        const int count = header.count();
        const QVector<int> pixels = Pixels(widthsText, count, available);
        for (int i = 0; i < count; ++i) {
            const bool fixed = i == 0 || i == count - 2;
            header.setSectionResizeMode(i, fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
            header.resizeSection(i, pixels[i]);
        }
    });
}

QString CurrentText(const QHeaderView& header)
{
    QStringList entries;
    for (int i = 0; i < header.count(); ++i)
        entries << QString::number(header.isSectionHidden(i) ? 0 : header.sectionSize(i));
    return entries.join(QLatin1Char(','));
}

void StoreWidths(int list, const QString& widthsText)
{
    if (validList(list))
        Prefs::StringPrefs(Prefs::ListColumnWidths(list)) = widthsText;
}

void RecordWidths(int list, const QHeaderView& header)
{
    Trail("ListColumns.RecordWidths", [&] {
        struct Record {
            Prefs::ShortPref pref;
            int column;
        };
        // Indexed by list, so the rows follow the list numbers and there must be one for each
        // index validList accepts.
        static const QVector<QVector<Record>> kRecords = {
            {{Prefs::kClientListColumn0Width, 0}},
            {{Prefs::kProjectListColumn0Width, 0}, {Prefs::kProjectListColumn1Width, 1}},
            {{Prefs::kCategoryListColumn0Width, 0}, {Prefs::kCategoryListColumn1Width, 1}},
            {{Prefs::kMarkupListColumn0Width, 0}},
            {{Prefs::kUserListColumn0Width, 0}},
        };
        if (!validList(list))
            return;
        for (const Record& record : kRecords[list]) {
            if (record.column < header.count())
                Prefs::ShortPrefs(record.pref) = header.sectionSize(record.column);
        }
    });
}

// The blanks after the commas do no harm because Pixels trims each entry. At 300 pixels the
// four-column text gives 99, 99, 102 and 0.
std::optional<QString> Preset(int columnCount)
{
    switch (columnCount) {
    case 2:
        return QStringLiteral("100%, 0");
    case 3:
        return QStringLiteral("50%, *, 0");
    case 4:
        return QStringLiteral("33%,33%,*, 0");
    default:
        return std::nullopt;
    }
}

QFont ListFont()
{
    return Trail("ListColumns.ListFont", [&] {
        // Starting from the application's font leaves its family or size in place wherever the
        // user chose none.
        QFont font = QApplication::font();
        const QString& name = Prefs::StringPrefs(Prefs::kListFontName);
        if (!name.isEmpty() && QString::compare(name, QLatin1String("System"), Qt::CaseInsensitive) != 0)
            font.setFamily(name);
        if (const int size = Prefs::BytePrefs(Prefs::kListFontSize); size > 0)
            font.setPointSize(size);
        return font;
    });
}

bool ChangeListFont(QWidget* parent)
{
    return Trail("ListColumns.ChangeListFont", [&] {
        const std::optional<QFont> chosen = ListFontChooser::Current().ChooseFont(ListFont(), parent);
        if (!chosen)
            return false;
        Prefs::StringPrefs(Prefs::kListFontName) = chosen->family();
        // pointSize() is -1 for a font sized in pixels; that is stored as 0, which ListFont reads
        // as no chosen size.
        Prefs::BytePrefs(Prefs::kListFontSize) = std::max(chosen->pointSize(), 0);
        return true;
    });
}

} // namespace ListColumns

std::unique_ptr<ListFontChooser> ListFontChooser::Set(std::unique_ptr<ListFontChooser> chooser)
{
    // The old chooser is moved out before the slot is overwritten; otherwise the assignment would
    // destroy it instead of handing it to the caller.
    std::unique_ptr<ListFontChooser> previous = std::move(installedChooser());
    installedChooser() = chooser ? std::move(chooser) : std::make_unique<QtFontChooser>();
    return previous;
}

ListFontChooser& ListFontChooser::Current()
{
    return *installedChooser();
}

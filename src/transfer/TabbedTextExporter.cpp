#include "transfer/TabbedTextExporter.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/EntrySelections.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "platform/TextEncoding.h"
#include "transfer/ExportMarks.h"
#include "transfer/Order.h"
#include "ui/WaitCursor.h"

#include <QIODevice>
#include <QLocale>

namespace {

const char* const kHeadings = "Client,Project,Client code,Job number,Custom,Date,Category,Notes,Rate,Hours,Net,"
                              "Markup,Tax1,Tax2,Tax3,Writeoff,Charges,Estimate,PO number,Employee name,"
                              "Entry type,File source";

constexpr int kClientColumn = 1;
constexpr int kDateColumn = 6;
constexpr int kFirstNumberColumn = 9;
constexpr int kLastNumberColumn = 18;

const QByteArray kBom("\xEF\xBB\xBF");

// The platform's line end unless Windows' was chosen.
QString lineEnd()
{
    return Prefs::BytePrefs(Prefs::kExportLineEnds) == 1 ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

// The date format with its year, however short, written in four digits: a
// two-digit year would come back in another century.
QString withFullYear(const QString& format)
{
    QString full;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('y')) {
            full += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('y'))
            ++i;
        full += QStringLiteral("yyyy");
    }
    return full;
}

// How one run writes its numbers and dates, worked out once for all rows.
class ValueWriter {
public:
    ValueWriter(TabbedTextExporter::ValueForms forms, const QLocale& locale)
    {
        if (forms == TabbedTextExporter::ValueForms::Users) {
            m_decimal = locale.decimalPoint();
            m_dateFormat = withFullYear(Utilities::ShortDateFormat(locale));
        } else {
            m_dateFormat = QStringLiteral("yyyy-MM-dd");
        }
    }

    [[nodiscard]] QString Number(double value) const
    {
        QString text = QString::number(Utilities::QMRound(value), 'f', 2);
        if (!m_decimal.isEmpty() && m_decimal != QLatin1String("."))
            text.replace(QLatin1Char('.'), m_decimal);
        return text;
    }

    // In ASCII digits whatever digits the locale writes, as typed dates are.
    [[nodiscard]] QString Date(const QDate& date) const { return QLocale::c().toString(date, m_dateFormat); }

private:
    QString m_decimal; // empty: the plain point
    QString m_dateFormat;
};

} // namespace

TabbedTextExporter::ValueForms TabbedTextExporter::FormsInUse()
{
    return Prefs::BytePrefs(Prefs::kExportValueForms) == static_cast<int>(ValueForms::Users) ? ValueForms::Users
                                                                                             : ValueForms::Plain;
}

QString TabbedTextExporter::NumberText(double value, ValueForms forms, const QLocale& locale)
{
    return ValueWriter(forms, locale).Number(value);
}

QString TabbedTextExporter::DateText(const QDate& date, ValueForms forms, const QLocale& locale)
{
    return ValueWriter(forms, locale).Date(date);
}

TabbedTextExporter::TabbedTextExporter(int encoding) : m_encoding(encoding) {}

QStringList TabbedTextExporter::GetFieldNamesArray()
{
    return {QStringLiteral("cl_Name"),       QStringLiteral("pr_Name"),        QStringLiteral("cl_Code"),
            QStringLiteral("pr_JobNum"),     QStringLiteral("pr_CustomData"),  QStringLiteral("de_EntryDate"),
            QStringLiteral("bc_Name"),       QStringLiteral("de_Note"),        QStringLiteral("de_BillingRate"),
            QStringLiteral("de_Hours"),      QStringLiteral("de_Charges"),     QStringLiteral("de_MarkupAmt"),
            QStringLiteral("de_Tax1"),       QStringLiteral("de_Tax2"),        QStringLiteral("de_Tax3"),
            QStringLiteral("de_WriteoffAmount"), QStringLiteral("de_EntryTotal"), QStringLiteral("pr_Estimate"),
            QStringLiteral("pr_PONum"),      QStringLiteral("us_Name"),        QStringLiteral("de_Type"),
            QStringLiteral("de_ExtraData")};
}

QString TabbedTextExporter::MakeHeader()
{
    const QStringList labels = QString::fromLatin1(kHeadings).split(QLatin1Char(','));
    QString line;
    for (int c : Order::RunOrder())
        line += labels.value(c - 1) + QLatin1Char('\t');
    return line + lineEnd();
}

ExportOutcome TabbedTextExporter::DBToTabOutput(QIODevice& out)
{
    return Trail("TabbedTextExporter.DBToTabOutput", [&] {
        m_written.clear();
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There was a problem connecting to the database."), true);
            return ExportOutcome::Failed();
        }
        Order::LoadOrderArray();
        const QList<int> columns = Order::RunOrder();
        const QStringList sources = GetFieldNamesArray();
        const QString end = lineEnd();
        const bool latin1 = m_encoding == kWindowsLatin1;
        const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
        const TextEncoding utf8(TextEncoding::Kind::Utf8);
        const ValueWriter values(FormsInUse(), QLocale());

        // The lines go to the device a stretch at a time as they are read,
        // so the memory an export holds stays flat with its entries. The
        // device is the caller's saving file: a failure leaves the chosen
        // file as it was, whatever reached the device.
        constexpr qsizetype kStretch = 256 * 1024;
        QByteArray text;
        text.reserve(kStretch + 4096);
        bool writeFailed = false;
        const auto flush = [&] {
            if (!text.isEmpty() && out.write(text) != text.size())
                writeFailed = true;
            text.clear();
            return !writeFailed;
        };
        if (m_encoding == kUnicode)
            text += kBom;
        if (Prefs::BoolPrefs(Prefs::kExportHeadingLine))
            text += MakeHeader().toLatin1(); // the labels are ASCII in every encoding

        WaitCursor wait;
        QList<int> indexes;
        int idIndex = -1;
        QString refused; // what to tell when a text cannot be written
        const char* const label = "TabbedTextExporter.DBToTabOutput";
        QString line;
        const bool read =
            QMDQuery::forEachRow(db, label, EntrySelections::UnexportedEntries(), {}, [&](const QueryRow& row) {
                if (idIndex < 0) {
                    idIndex = row.ColumnIndex(QStringLiteral("de_ID"));
                    for (const QString& source : sources)
                        indexes.append(row.ColumnIndex(source));
                }
                line.clear();
                QString dateText;
                const qint64 day = row.Int(indexes.at(kDateColumn - 1));
                if (day > 0)
                    dateText = values.Date(Utilities::DateFromInteger(static_cast<qint32>(day)));
                for (int c : columns) {
                    const int index = indexes.value(c - 1, -1);
                    if (c == kDateColumn)
                        line += dateText;
                    else if (c >= kFirstNumberColumn && c <= kLastNumberColumn)
                        line += values.Number(row.Double(index));
                    else
                        line += ListLine::Quoted(ListLine::Field(row.Text(index)));
                    line += QLatin1Char('\t');
                }
                line += end;
                if (!latin1) {
                    text += utf8.Encode(line);
                } else {
                    if (!cp1252.FirstLost(line).isEmpty()) {
                        // A "?" in place of a name or a note would reach the
                        // other program as data; UTF-8 keeps every character.
                        const QString client = row.Text(indexes.at(kClientColumn - 1));
                        const QStringList labels = QString::fromLatin1(kHeadings).split(QLatin1Char(','));
                        QString lost;
                        QString field;
                        QString value;
                        for (int c : columns) {
                            value = ListLine::Field(row.Text(indexes.value(c - 1, -1)));
                            lost = cp1252.FirstLost(value);
                            if (!lost.isEmpty()) {
                                field = labels.value(c - 1);
                                break;
                            }
                        }
                        if (lost.isEmpty())
                            lost = cp1252.FirstLost(line);
                        refused = QStringLiteral("The entry of %1 for \"%2\" holds %3%4, which Windows Latin 1 "
                                                 "cannot hold, so nothing was exported. Choose the text "
                                                 "encoding \"System\" or \"Unicode\" to keep every character.")
                                      .arg(dateText.isEmpty() ? QStringLiteral("no date") : dateText,
                                           ListLine::Field(client), TextEncoding::Shown(lost),
                                           field.isEmpty() ? QString()
                                                           : QStringLiteral(" in its %1 \"%2\"").arg(field, value));
                        return false;
                    }
                    text += cp1252.Encode(line);
                }
                m_written.append(row.Int(idIndex));
                return text.size() < kStretch || flush();
            });
        if (!refused.isEmpty()) {
            m_written.clear();
            Globals::MyAlert(refused, true);
            return ExportOutcome::Failed();
        }
        if (!read && !writeFailed) {
            m_written.clear();
            Globals::MyAlert(QStringLiteral("There was a problem reading the database file"), true);
            return ExportOutcome::Failed();
        }
        if (writeFailed || !flush()) {
            m_written.clear();
            return ExportOutcome::WriteFailed();
        }
        // Every written entry is marked, or none: inside the export's own
        // change, which commits with the file.
        if (!ExportMarks::MarkExported(db, m_written, label)) {
            m_written.clear();
            Globals::MyAlert(ExportMarks::FailureMessage(QStringLiteral("file"), db), true);
            return ExportOutcome::Failed();
        }
        return ExportOutcome::Written(static_cast<int>(m_written.size()));
    });
}

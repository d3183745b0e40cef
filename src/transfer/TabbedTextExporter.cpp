#include "transfer/TabbedTextExporter.h"

#include "app/SelectionQueries.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"
#include "transfer/ExportMarks.h"
#include "transfer/Order.h"
#include "ui/WaitCursor.h"

#include <QIODevice>
#include <QLocale>

namespace {

const char* const kHeadings = "Client,Project,Client code,Job number,Custom,Date,Category,Notes,Rate,Hours,Net,"
                              "Markup,Tax1,Tax2,Tax3,Writeoff,Charges,Estimate,PO number,Employee name,"
                              "Entry type,File source";

constexpr int kDateColumn = 6;
constexpr int kFirstNumberColumn = 9;
constexpr int kLastNumberColumn = 18;

// The platform's line end unless Windows' was chosen.
QString lineEnd()
{
    return Prefs::BytePrefs(Prefs::kExportLineEnds) == 1 ? QStringLiteral("\r\n") : QStringLiteral("\n");
}


} // namespace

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

int TabbedTextExporter::DBToTabOutput(QIODevice& out)
{
    return Trail("TabbedTextExporter.DBToTabOutput", [&] {
        m_written.clear();
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There was a problem connecting to the database."), true);
            return -3;
        }
        Order::LoadOrderArray();
        const QList<int> columns = Order::RunOrder();
        const QStringList sources = GetFieldNamesArray();
        const QString end = lineEnd();
        const QLocale locale = QLocale::system();

        QByteArray text;
        if (Prefs::BoolPrefs(Prefs::kExportHeadingLine))
            text += MakeHeader().toUtf8();

        WaitCursor wait;
        QList<int> indexes;
        int idIndex = -1;
        const char* const label = "TabbedTextExporter.DBToTabOutput";
        const bool read =
            QMDQuery::forEachRow(db, label, SelectionQueries::ExportDataQueryStr(false), {}, [&](const QueryRow& row) {
                if (idIndex < 0) {
                    idIndex = row.ColumnIndex(QStringLiteral("de_ID"));
                    for (const QString& source : sources)
                        indexes.append(row.ColumnIndex(source));
                }
                QString line;
                for (int c : columns) {
                    const int index = indexes.value(c - 1, -1);
                    QString value;
                    if (c == kDateColumn) {
                        const qint64 day = row.Int(index);
                        if (day > 0)
                            value = locale.toString(Utilities::DateFromInteger(static_cast<qint32>(day)),
                                                    QLocale::ShortFormat);
                    } else if (c >= kFirstNumberColumn && c <= kLastNumberColumn) {
                        value = QString::number(row.Double(index), 'f', 2);
                    } else {
                        value = ListLine::Field(row.Text(index));
                    }
                    line += value + QLatin1Char('\t');
                }
                text += (line + end).toUtf8();
                m_written.append(row.Int(idIndex));
                return true;
            });
        if (!read) {
            m_written.clear();
            Globals::MyAlert(QStringLiteral("There was a problem reading the database file"), true);
            return -3;
        }
        if (out.write(text) != text.size()) {
            m_written.clear();
            Globals::MyAlert(QStringLiteral("There was a problem writing the file."), true);
            return -3;
        }
        // Every written entry is marked, or none: inside the export's own
        // change, which commits with the file.
        if (!ExportMarks::MarkExported(db, m_written, label)) {
            m_written.clear();
            Globals::MyAlert(QStringLiteral("The entries could not be marked as exported, so the export "
                                            "was not saved."),
                             true);
            return -3;
        }
        return static_cast<int>(m_written.size());
    });
}

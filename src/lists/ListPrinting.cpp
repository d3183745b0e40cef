#include "lists/ListPrinting.h"

#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "lists/ListColumns.h"
#include "ui/PrintDialogs.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace {

// The report font's size has no preference slot of its own in this
// program, so lists print at one size.
constexpr int kPrintPointSize = 11;

QFont printFont()
{
    QFont font = QApplication::font();
    const QString& name = Prefs::StringPrefs(Prefs::kReportFontName);
    if (!name.isEmpty() && QString::compare(name, QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(name);
    font.setPointSize(kPrintPointSize);
    return font;
}

// The page setup the preferences keep; without one, the printer's paper
// with half-inch margins.
void setUpPage(QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    if (!PageSetupText::ToLayout(Prefs::StringPrefs(Prefs::kPageSetup), layout))
        layout.setMargins(QMarginsF(36, 36, 36, 36));
    printer.setPageLayout(layout);
}

bool allEmpty(const QStringList& texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); });
}

} // namespace

ListPrintout ListPrinting::ForList(int list, const QList<QStringList>& rows)
{
    return Trail("ListPrinting.ForList", [&] {
        ListPrintout printout;
        const QStringList headings = ListColumns::Headings(list);
        // The headings of the texts the rows carry: the columns between the
        // check box and the last column.
        const QStringList shown = headings.size() > 2 ? headings.mid(1, headings.size() - 2) : QStringList();
        printout.labels = shown.mid(1);
        printout.rows = rows;
        switch (list) {
        case 0:
            printout.title = ListColumns::Term(Prefs::kClientTerm) + QStringLiteral(" List");
            break;
        case 1:
            // A project is named with its client, as everywhere else.
            printout.title = ListColumns::Term(Prefs::kProjectTerm) + QStringLiteral(" List");
            printout.labels = shown.mid(2);
            for (QStringList& row : printout.rows) {
                if (row.size() >= 2) {
                    const QString project = row.takeAt(1);
                    row[0] += QLatin1Char(':') + project;
                }
            }
            break;
        case 2:
            printout.title = QStringLiteral("Billing Categories List");
            break;
        case 3:
            printout.title = QStringLiteral("Markups list");
            printout.form = ListPrintout::Form::NameAndValue;
            break;
        case 4:
            printout.title = QStringLiteral("User List");
            printout.form = ListPrintout::Form::NameAndValue;
            break;
        default:
            printout.rows.clear();
            break;
        }
        return printout;
    });
}

QString ListPrinting::Text(const ListPrintout& printout)
{
    return Trail("ListPrinting.Text", [&] {
        QString text = printout.title + QStringLiteral("\n\n");
        for (const QStringList& row : printout.rows) {
            if (allEmpty(row))
                continue;
            text += row.value(0);
            if (printout.form == ListPrintout::Form::NameAndValue) {
                text += QStringLiteral(":  ") + row.value(1);
            } else {
                for (int k = 0; k < printout.labels.size(); ++k) {
                    if (!printout.labels[k].isEmpty())
                        text += QStringLiteral(", ") + printout.labels[k] + QStringLiteral(": ") + row.value(k + 1);
                }
            }
            text += QLatin1Char('\n');
        }
        return text;
    });
}

bool ListPrinting::Print(const ListPrintout& printout, QWidget* parent)
{
    return Trail("ListPrinting.Print", [&] {
        QPrinter printer(QPrinter::HighResolution);
        setUpPage(printer);
        if (!PrintDialogs::Current().Print(printer, parent))
            return false;
        return PrintOn(printout, printer);
    });
}

bool ListPrinting::PrintOn(const ListPrintout& printout, QPrinter& printer)
{
    return Trail("ListPrinting.PrintOn", [&] {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        // Lines are measured on the printer that draws them, wrapped to the
        // printable width and placed down the page; a line that does not
        // fit what is left of a page starts the next one. The painter's
        // origin is the top left of the printable area.
        const QFont font(printFont(), &printer);
        const qreal leading = QFontMetricsF(font, &printer).leading();
        const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
        QString text = Text(printout);
        text.chop(1);
        qreal y = 0;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font, &printer);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(page.width());
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                if (y > 0 && y + line.height() > page.height()) {
                    if (!printer.newPage())
                        return false;
                    y = 0;
                }
                line.draw(&painter, QPointF(0, y - line.y()));
                y += line.height() + leading;
            }
        }
        return painter.end();
    });
}

bool ListPrinting::SavePdf(const ListPrintout& printout, const QString& path)
{
    return Trail("ListPrinting.SavePdf", [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        setUpPage(printer);
        return PrintOn(printout, printer);
    });
}

#pragma once

#include "reports/output/ReportPrintModel.h"

#include <QList>
#include <QString>

class QPrinter;
class QWidget;
class ReportControl;

// Prints a report: the print dialog, then the report's pages rendered again
// onto the printer as vectors at the page's own size, the chosen range once
// per copy, each page over page 1 of the layout's background when it has
// one. The preview's images are never what is printed.
class ReportPrintJob {
public:
    // The pages of the job in the order they come out: first to last (last
    // cut to the page count) once per copy. None when first is past last or
    // there are no copies.
    [[nodiscard]] static QList<int> Sheets(int first, int last, int copies, int pageCount);

    // The pages the dialog chose: the range when one was chosen, else all;
    // the copies are read too, and the printer is told to make one copy, as
    // the job makes the copies itself.
    struct Choice {
        int first = 1;
        int last = 0;
        int copies = 1;
    };
    [[nodiscard]] static Choice ChoiceOf(QPrinter& printer, int pageCount);

    // Asks through the print dialogs (PrintDialogs) and prints the report
    // laid out in page, which renders into pageCount pages. True when it was
    // printed or the user cancelled the dialog; false when there is nothing
    // to print (no page count) or a page could not be drawn. Says nothing
    // itself.
    static bool Print(const ReportControl& report, const ReportPrintModel& page, int pageCount,
                      const QString& backgroundFile, QWidget* parent);

    // Prints onto a printer set up already (page layout, range and copies
    // as in Choice); the same answers. The print dialog is not shown.
    static bool PrintOn(QPrinter& printer, const Choice& choice, const ReportControl& report,
                        const ReportPrintModel& page, int pageCount, const QString& backgroundFile);
};

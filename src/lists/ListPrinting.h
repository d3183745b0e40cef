#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// One list of the list manager as it is printed: a title, an empty line,
// then a line per row.
struct ListPrintout {
    enum class Form {
        // The row's first text, then ", <label>: <text>" for each further
        // text whose label is not empty.
        Labelled,
        // The row's first text, ":  " and its second text.
        NameAndValue,
    };

    QString title;
    // The labels of the row's texts from the second on; an empty label
    // leaves its text out.
    QStringList labels;
    // The rows' texts, as the list shows them.
    QList<QStringList> rows;
    Form form = Form::Labelled;
};

// Printing a list of the list manager from the rows the window has loaded,
// so that what prints is what the list holds, listing by listing.
class ListPrinting {
public:
    // The printout of the list (0 clients, 1 projects, 2 billing categories,
    // 3 markups, 4 timekeepers) from its rows: each row the texts of the
    // list's columns between the check box and the last column, in column
    // order (ListColumns::Headings names them). Clients print with their
    // codes, projects as "Client:Project" with their job numbers, billing
    // categories with their type and rate, each labelled with its heading;
    // markups as "name:  percentage" and timekeepers as "name:  code".
    // The title: the client or project term and " List", "Billing
    // Categories List", "Markups list" or "User List".
    [[nodiscard]] static ListPrintout ForList(int list, const QList<QStringList>& rows);

    // The printed text: the title, an empty line, then one line per row
    // whose texts are not all empty; every line ends with "\n".
    [[nodiscard]] static QString Text(const ListPrintout& printout);

    // Prints after the print dialog (the installed PrintDialogs), on the
    // page setup the preferences keep. False when the dialog was cancelled
    // or the printer could not be used.
    static bool Print(const ListPrintout& printout, QWidget* parent);

    // Prints on the printer as it is set up (pages continue as needed), in
    // the default report font. False when the printer could not be used.
    static bool PrintOn(const ListPrintout& printout, QPrinter& printer);

    // Writes the printout to a PDF file; false when it could not be written.
    static bool SavePdf(const ListPrintout& printout, const QString& path);
};

#pragma once

#include "data/ListKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ListItemInterface;
class QMDFiles;

// The text of the list files, one listing a line, fields separated by tabs,
// every line ending in "\n"; a tab or line end inside a value is written as
// a space. Amounts are in the plain form, whatever the locale ("1234.50"):
// two decimals, or as many as a rate finer than a cent needs. Two forms:
//
// - the list export (the list manager's Export): every listing, hidden ones
//   too, in the columns of ListFileColumns, with every value the list
//   holds, so the file imports back whole;
// - the timekeepers' list files (Export Lists): the columns the
//   timekeepers' program reads (clients 13, projects 7, categories 5,
//   markups 2), hidden listings as the list export options say.
//
// Neither writes the program's own categories (the standard rate and the
// invoice category, known by their ids, whatever their names) or the
// excluded ones; a category that merely has "invoice" in its name, as
// "Invoice preparation", is the firm's like any other.
class ListFileWriter {
public:
    enum class Form { ListExport, Timekeepers };

    explicit ListFileWriter(QMDFiles& files);

    // The lines of the list in the form; hidden listings with the flag (the
    // list export always writes them).
    [[nodiscard]] QString Text(ListKind kind, Form form, bool withHidden) const;
    // The listings of the list the form writes.
    [[nodiscard]] std::vector<std::shared_ptr<ListItemInterface>> Items(ListKind kind, Form form,
                                                                      bool withHidden) const;

    // An amount in the plain form.
    [[nodiscard]] static QString Amount(double value);
    // A markup's percentage as the fraction of one the files carry (12.5 %
    // is ".125").
    [[nodiscard]] static QString Fraction(double percent);

    // The bytes of a list export's file: UTF-8 behind its byte-order mark.
    [[nodiscard]] static QByteArray ListExportBytes(const QString& text);

private:
    QMDFiles& m_files;
};

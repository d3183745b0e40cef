#pragma once

#include "data/ListKind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ListImporter;

// What the List Import window decides, apart from the window: the lists a
// text list file can go to and their field names, the file read in the
// chosen encoding, one line shown in the data order, the user's matching
// read back into that order, the stepping through lines and the import of
// the chosen list. It owns the importer for the window's whole life, so the
// matching survives a reload in another encoding.
class ListFieldMatch {
public:
    // The targets, as the rows of the window's list menu.
    enum Target { kClients = 0, kProjects, kCategories, kGlossary, kMarkups, kTimekeepers, kTargetCount };

    explicit ListFieldMatch(const QString& file);
    ~ListFieldMatch();

    // The list menu's rows, in Target order; the project list in the
    // user's term.
    [[nodiscard]] static QStringList TargetNames();
    // The field names of a target for a file of that many columns (the
    // project fields it holds depend on them), then one blank row that
    // stands beside no field; none for an unknown target.
    [[nodiscard]] static QStringList FieldNames(int target, int fileColumns = 0);
    // The target a list name selects ("Client", "Project", "Category",
    // "Glossary", "Markups", "Employee", letter case ignored); current for
    // any other name.
    [[nodiscard]] static int TargetForList(const QString& listName, int current);
    // The list an import into the target changes; none for the glossary,
    // which nothing imports into, and for no target.
    [[nodiscard]] static std::optional<ListKind> ListOf(int target);
    // Whether the user chooses what becomes of duplicates: projects are
    // never replaced by a list file, so they always skip.
    [[nodiscard]] static bool AsksForDuplicates(int target);

    // The encoding menu's rows, by the import encoding's codes.
    [[nodiscard]] static QStringList EncodingNames();
    // The bytes as text in the encoding of the code (1 UTF-16, 2 UTF-8, 3
    // Windows Latin 1; 0 and any other the encoding the bytes show, as
    // ListImporter::DetectEncoding finds it), except that a byte-order mark
    // at the start picks UTF-8 or UTF-16 itself; used is the code of the
    // encoding that decoded them.
    [[nodiscard]] static QString Decode(const QByteArray& bytes, int code, int& used);

    // Reads the file decoded as Decode says (its over-long lines refused
    // and counted), cleans it and widens the data
    // order to its columns, keeping the matching made so far; line 1 is
    // then the current line. False when the file could not be read
    // (LoadProblem says why); what was loaded before stays.
    bool Load(int encodingCode);
    [[nodiscard]] bool Loaded() const { return m_loaded; }
    QString LoadProblem;
    // The code of the encoding of the last load.
    int EncodingUsed = 0;

    // One row of the preview: a line's field and its column in the file
    // (from 1).
    struct Cell {
        QString value;
        int column = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // Line n (from 1) in the data order: a row for every column of the
    // file, the field the order puts there (empty when the line is short);
    // a rate trailer is not shown.
    [[nodiscard]] QList<Cell> Line(int n) const;
    // The user's matching, the file columns of the preview's rows from the
    // top, into the data order; rows beyond the file's columns are not
    // read. An arrangement that is no longer an order of the file's columns
    // (the columns changed with the encoding) starts again from the file's
    // order.
    void SetOrder(const QList<int>& columns);
    [[nodiscard]] QList<int> Order() const;
    // The columns of the file loaded, 0 before a load.
    [[nodiscard]] int ColumnCount() const;

    // The line shown (from 1) and the lines there are.
    int CurrentEntry = 0;
    [[nodiscard]] int LineCount() const;
    [[nodiscard]] bool CanGoBack() const { return CurrentEntry > 1; }
    [[nodiscard]] bool CanGoForward() const { return CurrentEntry < LineCount(); }

    enum class Outcome { Imported, NothingToImport, NotLoaded, Refused };
    // Imports the file into the target in the data order; keepDuplicates
    // skips an item already stored under the name instead of overwriting
    // it. The glossary imports nothing; a file that is no list of the
    // target's kind is refused (Told says why).
    Outcome Import(int target, bool keepDuplicates);
    // What the import has to tell: its counts.
    [[nodiscard]] QString Told() const;

private:
    std::unique_ptr<ListImporter> m_importer;
    bool m_loaded = false;
};

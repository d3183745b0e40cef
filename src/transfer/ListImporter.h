#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class OBDataBase;

// Imports one text list file into the lists of the main data file: the
// list files this program writes for the timekeepers (their lock line is
// passed over), one listing per line, fields separated by tabs, any line
// end. A listing whose name (letter case ignored) is already stored is a
// duplicate: kept as stored when asked, else updated from the file.
// Duplicates and listings that could not be stored are summed up in
// ImportResult (or shown at once with alerts on).
class ListImporter {
public:
    ListImporter(QString file, bool showAlerts);

    // The file's text with a byte-order mark and the lock line removed and
    // every line end made "\n".
    [[nodiscard]] QString CleanImportData(const QString& text) const;

    // Forgets rows read before.
    void InitDataOrder();
    // Splits importData into rows of fields, passing over empty lines. The
    // flag is not used by text lists.
    void LoadImportArray(bool flag);

    // The lists: clients (13 fields: name, code, rate, contact, company,
    // address lines 1 and 2, city, state, postal code, country, telephone,
    // e-mail); projects (client name, project name, job number, estimate,
    // custom data, rate, purchase-order number; the client must exist and a
    // project of that name under it is never replaced); billing categories
    // (name, alias, rate or "--", "Activity" or "Expense", "NR"); markups
    // (name, fraction); timekeepers (name).
    void ClientImport(bool keepDuplicates);
    void ProjImport();
    void CatImport(bool keepDuplicates);
    void MarkupsImport(bool keepDuplicates);
    void UserImport();

    QString SrcFile;
    bool ShowAlerts;
    QString importData;
    int DataLineCount = 0;
    int DataItemCount = 0;
    // What the import has to report; empty when nothing.
    QString ImportResult;

    // Counts of the last list imported.
    int Imported = 0;
    int Duplicates = 0;
    int Skipped = 0;

private:
    // What became of one row of a list file.
    enum class RowResult { Passed, Imported, Duplicate, Skipped };

    // Walks the rows of the list named word, counting what importRow made
    // of each, then reports the counts.
    void importRows(const QString& word, const std::function<RowResult(const QStringList& row)>& importRow);
    // Duplicate for a stored listing found (id above 0), Skipped when the
    // look-up failed (id below 0).
    [[nodiscard]] static RowResult notImported(int id) { return id < 0 ? RowResult::Skipped : RowResult::Duplicate; }
    [[nodiscard]] static RowResult saved(bool ok) { return ok ? RowResult::Imported : RowResult::Skipped; }

    // The id of the stored listing of that name in the table, 0 when none,
    // -1 when the look-up failed.
    int findByName(const QString& sql, const QVariantList& values);
    void report(const QString& word);

    OBDataBase* m_db;
    QList<QStringList> m_rows;
};

#pragma once

#include "transfer/InvoiceInfo.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class OBDataBase;
class RecordSet;

// The base of the accounting exporters that need codes the lists may lack
// (LEDES, AccountEdge). Before anything is written, its four checks look
// for the clients, projects, billing categories and timekeepers without
// the codes the format needs, tell the user and open the LEDES information
// window on exactly those records, so the codes can be typed in first.
class DataExporter {
public:
    // The pages of the LEDES information window.
    enum Page { kInvoicePage = 0, kEmployeePage = 1, kCategoryPage = 2, kClientPage = 3, kProjectPage = 4 };

    virtual ~DataExporter() = default;

    // The LEDES billing period and first line-item number; filled and read
    // by the LEDES export, shown on the invoice page.
    QDate FirstDate;
    QDate LastDate;
    int StartNum = 0;

    // Whether this export writes LEDES (the window then asks for
    // timekeepers' classifications and says "LEDES"); otherwise it serves
    // the AccountEdge export.
    [[nodiscard]] virtual bool IsLEDES() const { return false; }
    // "LEDES", "MYOB" or empty: the word the checks' messages use.
    [[nodiscard]] virtual QString TargetWord() const { return {}; }
    // The condition on DataEntryTable's columns that picks the entries the
    // export may write, whose categories and timekeepers the checks look at:
    // every unexported entry unless the export leaves some kinds out. Fixed
    // SQL text, no values.
    [[nodiscard]] virtual QString ExportableEntries() const { return QStringLiteral("IFNULL(de_Exported, 0) = 0"); }
    // The stored timekeeper classifications (in capitals) the files can
    // carry; a LEDES timekeeper with any other is asked for one. Empty: no
    // classification is asked for beyond a missing one.
    [[nodiscard]] virtual QStringList WritableClassifications() const { return {}; }

    // Each check: true when nothing is missing or the user confirmed the
    // codes in the window; false when the user cancelled there, when no
    // database is given, or when its query failed (told and logged), so the
    // export stops. NULL and blank codes count as missing, and so does a
    // LEDES classification the file cannot carry.
    bool FindMissingClientCodes(OBDataBase* db);
    bool FindMissingJobNums(OBDataBase* db);
    bool FindMissingCategoryCodes(OBDataBase* db);
    bool FindMissingEmployeeCodes(OBDataBase* db);

    // The four checks in their order (clients, projects, categories,
    // timekeepers), stopping at the first false.
    bool CheckCodes(OBDataBase* db);

    // What shows the LEDES information window: the page, the exporter it
    // serves and, for a code page, the records that lack a code (null for
    // the invoice page). A record after OK, nothing after Cancel. The
    // application installs LEDESInfoWin::init; tests install a script.
    using InfoOpener = std::function<std::optional<InvoiceInfo>(int page, DataExporter& exporter,
                                                                RecordSet* missing)>;
    static void SetInfoOpener(InfoOpener opener);
    [[nodiscard]] static std::optional<InvoiceInfo> OpenInfo(int page, DataExporter& exporter,
                                                             RecordSet* missing);
};

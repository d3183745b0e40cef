#pragma once

// The data file of the subtotal tests (clients Acme and Baker, projects 7
// and 9, their categories and entries) with a new invoice file beside it,
// and a presenter that stands in for the report windows and records what
// the invoice asks of them.

#include "reports/engine/SubtotalsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

#include <QLocale>
#include <cmath>

// Records the invoice's requests; windows exist and show unless told not.
class InvoicePresenterStandIn : public ReportPresenter {
public:
    int NewReportWin(int) override
    {
        ++opened;
        return nextHandle;
    }
    void BuildReport(int handle, const ReportGroups& groups, bool show, bool) override
    {
        builtHandle = handle;
        builtGroups = groups.size();
        shown = show;
    }
    void ExportReport(ReportControl&) override {}
    bool WindowExists(int) override { return windowExists; }
    bool IsWindowVisible(int) override { return visible; }
    void RefreshTotalFields(int) override { ++totalRefreshes; }
    void MarkLayoutChanged(int handle) override { markedChanged.append(handle); }

    int nextHandle = 5;
    bool windowExists = true;
    bool visible = true;
    int opened = 0;
    int builtHandle = 0;
    qsizetype builtGroups = 0;
    bool shown = false;
    int totalRefreshes = 0;
    QList<int> markedChanged;
};

// An invoice whose window handle a test can set.
class InvoiceUnderTest : public Invoice {
public:
    explicit InvoiceUnderTest(int id = 11) : Invoice(id) {}
    void SetWindow(int handle) { m_rWin = handle; }
};

class InvoiceItemsFixture : public SubtotalsTestFile {
protected:
    InvoiceItemsFixture()
    {
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
        auto standIn = std::make_unique<InvoicePresenterStandIn>();
        presenter = standIn.get();
        m_previous = ReportPresenter::Install(std::move(standIn));
    }
    ~InvoiceItemsFixture() override { ReportPresenter::Install(std::move(m_previous)); }

    // Amounts as a German user sees them: "," for decimals, "." grouping
    // thousands, cents shown.
    static void UseCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("€");
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
    }

    // One column of the invoice file's lines of the number, in row order.
    [[nodiscard]] QVariantList LineColumn(const char* column, int number = 57) const
    {
        QVariantList values;
        auto rows = invoices->DBSelect(QStringLiteral("SELECT %1 FROM InvoiceDataTable WHERE ind_InvoiceNum = ? "
                                                      "ORDER BY ind_ID")
                                           .arg(QString::fromLatin1(column)),
                                       {number});
        EXPECT_TRUE(rows) << invoices->ErrorMessage().toStdString();
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            values << rows->IdxField(0);
        return values;
    }

    [[nodiscard]] QVariant InvoiceValue(const QString& sql, const QVariantList& values = {}) const
    {
        auto rows = invoices->DBSelect(sql, values);
        EXPECT_TRUE(rows) << invoices->ErrorMessage().toStdString();
        return rows && !rows->AtEnd() ? rows->IdxField(0) : QVariant();
    }

    // A new invoice, filed in the registry, of every kind of entry within
    // the test's days.
    static std::shared_ptr<Invoice> NewInvoiceOfEveryEntry()
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeExpenses = true;
        invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        return invoice;
    }

    // A group standing for gathered lines, under the grid number.
    static std::shared_ptr<ReportData> GroupAt(Invoice& invoice, int gridNum, int jobID = 7)
    {
        auto group = std::make_shared<ReportData>(&invoice);
        group->gridNum = gridNum;
        group->JobID = jobID;
        return group;
    }

    // The first row's id of an added line's group.
    static int LineID(const ReportData& group)
    {
        return group.DataArr().isEmpty() ? 0 : group.DataArr().first().Value(QStringLiteral("ID")).toInt();
    }

    OBDataBase* invoices = nullptr;
    InvoicePresenterStandIn* presenter = nullptr;

private:
    std::unique_ptr<ReportPresenter> m_previous;
};

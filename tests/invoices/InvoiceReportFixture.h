#pragma once

// Saved invoices of several dates, balances and hide marks in an invoice
// file, with a presenter stand-in that records the list's windows.

#include "SavedInvoiceFixture.h"

#include "invoices/InvoiceReport.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

#include <QVariant>

// Records what a run asks of the windows.
class InvoiceListPresenterStandIn : public ReportPresenter {
public:
    int NewReportWin(int) override { return ++opened; }
    void BuildReport(int handle, const ReportGroups& groups, bool show, bool) override
    {
        builtHandle = handle;
        builtGroups = groups.size();
        shown = show;
    }
    void ExportReport(ReportControl&) override {}

    int opened = 0;
    int builtHandle = 0;
    qsizetype builtGroups = 0;
    bool shown = false;
};

class InvoiceReportFixture : public SavedInvoiceFixture {
protected:
    InvoiceReportFixture()
    {
        auto standIn = std::make_unique<InvoiceListPresenterStandIn>();
        presenter = standIn.get();
        m_previous = ReportPresenter::Install(std::move(standIn));
    }
    ~InvoiceReportFixture() override { ReportPresenter::Install(std::move(m_previous)); }

    // A saved invoice: its date (a day number), description, balance and
    // hide mark (an invalid QVariant leaves the column NULL, as a save does).
    void AddInvoice(int number, int day, const QString& description, double balance, const QVariant& hide = {},
                    double charges = 0) const
    {
        QVariantMap columns{{QStringLiteral("in_Date"), day},
                            {QStringLiteral("in_Description"), description},
                            {QStringLiteral("in_Balance"), balance},
                            {QStringLiteral("in_TotalCharges"), charges}};
        if (hide.isValid())
            columns.insert(QStringLiteral("in_Hide"), hide);
        SaveInvoiceRow(number, columns);
    }

    // A list of the range, registered as the print sheet registers it.
    std::shared_ptr<InvoiceReport> NewList(int first, int last)
    {
        auto report = std::make_shared<InvoiceReport>(modReport::NewReportID());
        report->FirstDate = first;
        report->LastDate = last;
        modReport::Add(report);
        return report;
    }

    // The texts of one column of the list's group.
    static QStringList Column(const InvoiceReport& report, const QString& key)
    {
        QStringList texts;
        if (report.ShownGroups().isEmpty())
            return texts;
        for (const ReportRow& row : report.ShownGroups().first()->DataArr())
            texts << row.Text(key);
        return texts;
    }

    ScriptedPrompter::Scope prompter;
    InvoiceListPresenterStandIn* presenter = nullptr;

private:
    std::unique_ptr<ReportPresenter> m_previous;
};

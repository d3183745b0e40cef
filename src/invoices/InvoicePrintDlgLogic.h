#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

class InvoiceReport;

// What the invoice list's print sheet decides, apart from its window: the
// dates it proposes, when its buttons are enabled, date stepping, the layout
// pop-up's items and choices, and the printable list it makes, registers
// and hands over.
//
// The report: NewReport files a fresh list in the registry of open reports;
// Print hands it to its window (which keeps it while a preview is shown) or
// prints it and lets it go; Cancel, and a NewReport while the last one was
// never handed over, take it out of the registry again.
class InvoicePrintDlgLogic {
public:
    InvoicePrintDlgLogic();
    ~InvoicePrintDlgLogic();
    InvoicePrintDlgLogic(const InvoicePrintDlgLogic&) = delete;
    InvoicePrintDlgLogic& operator=(const InvoicePrintDlgLogic&) = delete;

    // --- Dates ---------------------------------------------------------------
    // The From and To texts proposed: the earliest and latest invoice dates
    // of the open invoice file as short dates. Empty texts when no data or
    // invoice file is open, the file holds no dated invoice, or a query
    // failed (logged).
    struct Dates {
        QString from;
        QString to;
        // The same dates as dates (null for none).
        QDate first;
        QDate last;
    };
    [[nodiscard]] static Dates ProposedDates();
    // OK is enabled exactly when both date texts are non-empty.
    [[nodiscard]] static bool OKEnabled(const QString& from, const QString& to);
    // "+" and "-" act on the focused field when it had a text as it took
    // the focus.
    [[nodiscard]] static bool StepEnabled(bool fieldFocused, const QString& textOnFocus);
    // The date text moved by days, across months and years; nothing for a
    // text that reads as no date (the field stays as it is).
    [[nodiscard]] static std::optional<QDate> StepDate(const QString& text, int days);
    // The day the calendar opens on: the field's date, today when it reads
    // as none.
    [[nodiscard]] static QDate CalendarStart(const QString& text, const QDate& today);
    // The period of the two texts as day numbers; nothing after telling the
    // user which date could not be read (the From date first).
    [[nodiscard]] static std::optional<std::pair<int, int>> ReadPeriod(const QString& from, const QString& to);
    static QString StartDateMessage();
    static QString EndDateMessage();

    // --- The report ----------------------------------------------------------
    // A new list filed in the registry; an earlier one the sheet still holds
    // (never handed over) leaves the registry first.
    InvoiceReport& NewReport();
    // The list being set up; null before NewReport and after Print or Cancel.
    [[nodiscard]] InvoiceReport* Report() const { return m_report.get(); }
    [[nodiscard]] int ReportID() const { return m_reportID; }
    // Sets the period and makes the list: previewed in its window, or
    // printed, after which the list leaves the registry. The sheet holds the
    // list no more either way.
    void Print(std::pair<int, int> period, bool preview);
    // Takes the list out of the registry.
    void Cancel();

    // --- Layout pop-up -------------------------------------------------------
    // What an item of the pop-up stands for (kept in the item's data, so a
    // template's name never decides what it does).
    enum class ItemRole { Default, Template, Separator, Delete };
    struct TemplateItem {
        QString text;
        ItemRole role = ItemRole::Default;
        // The template's position in Templates(); -1 for other roles.
        int entry = -1;
    };
    // Rescans the template folder for invoice list templates.
    void ScanTemplates();
    [[nodiscard]] const QStringList& Templates() const { return m_templates; }
    // "Default", the templates by name and, when there is any, a separator
    // and "Delete Template".
    [[nodiscard]] QList<TemplateItem> TemplateItems() const;
    // The item to select as the sheet opens: the remembered position, or 0
    // (kept as the remembered one) when it lies beyond the templates.
    [[nodiscard]] int RememberedItem() const;
    // Remembers the item's position and applies it to the list: "Default"
    // clears its template; a template still readable becomes its template
    // (one gone or unreadable leaves the template as it was). True for the
    // delete item: the caller then offers the templates for deletion.
    bool ChooseTemplate(int index, const TemplateItem& item);

private:
    std::shared_ptr<InvoiceReport> m_report;
    int m_reportID = 0;
    QStringList m_templates;
};

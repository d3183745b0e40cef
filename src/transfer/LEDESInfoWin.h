#pragma once

#include "transfer/InvoiceInfo.h"
#include "transfer/LEDESInvoiceCheck.h"
#include "ui/ModalTypeWindow.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class DataExporter;
class LEDESCodeList;
class LEDESInvoiceInfoContainer;
class OKCancelCC;
class QLabel;
class QPalette;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class RecordSet;

// "LEDES Info": what an export needs and the data file lacks, one page at a
// time. Page 0 takes the LEDES invoice's number, description, date, billing
// period and first line-item number, and lists the invoice each client of
// the period gets (number and total, taxes included, with how much of it is
// tax), where a client can be left out; pages 1 to 4 list the timekeepers,
// billing categories, clients or projects lacking a code, for the codes to
// be typed in place (and each LEDES timekeeper's classification picked from
// a pop-up). OK on a code page writes the codes into the data file.
//
// The window shows; the invoice page's rule is LEDESInvoiceCheck's and a
// code page's LEDESCodeList's.
class LEDESInfoWin : public ModalTypeWindow {
    Q_OBJECT

public:
    // The open window, or a new one when none is open.
    static LEDESInfoWin* Get();
    // The open window; null when none is.
    static LEDESInfoWin* Current();
    ~LEDESInfoWin() override;

    // Sets the window up on the page for the exporter (missing: the records
    // lacking codes, for a code page) and runs it modally: the invoice's
    // data after OK on page 0, an empty record after OK on a code page,
    // nothing after Cancel. The window is gone afterwards.
    static std::optional<InvoiceInfo> init(int page, DataExporter& exporter, RecordSet* missing);

    // Everything init does before it waits, for tests to drive a shown window.
    void Setup(int page, DataExporter& exporter, RecordSet* missing);

    // What init returns: set by a successful OK, empty before and after Cancel.
    [[nodiscard]] const std::optional<InvoiceInfo>& InvInfo() const { return m_invInfo; }
    // Whether the window serves the LEDES export (else the AccountEdge one).
    [[nodiscard]] bool isLEDES() const { return m_isLEDES; }
    // The page shown.
    [[nodiscard]] int Page() const;

    // The controls: pb(0) OK, pb(1) Cancel; st(4), st(6), st(7), st(8) the
    // labels over the lists of pages 1 to 4 (null for other indexes).
    [[nodiscard]] QStackedWidget* tp() const { return m_tp; }
    [[nodiscard]] QPushButton* pb(int index) const;
    [[nodiscard]] QLabel* st(int index) const;
    // What a grey OK waits for; empty while OK can be pressed.
    [[nodiscard]] QLabel* NeedsLabel() const { return m_needs; }
    [[nodiscard]] LEDESInvoiceInfoContainer* iic() const { return m_iic; }
    // The invoice page's list of the file's invoices, one row per client of
    // the period: the client (checked while its invoice goes into the
    // file), its invoice number and its total.
    [[nodiscard]] QTableWidget* InvoiceClients() const { return m_invoiceClients; }
    // Below it: how many of the file's lines are described by their billing
    // category's name, their entries having no note; hidden when none is.
    [[nodiscard]] QLabel* DescribedLinesLabel() const { return m_describedLines; }
    // Below the list: how much of the invoices' total is tax; hidden while
    // no invoice is listed.
    [[nodiscard]] QLabel* TaxLabel() const { return m_taxNote; }
    [[nodiscard]] QTableWidget* UserList() const { return List(1); }
    [[nodiscard]] QTableWidget* CatList() const { return List(2); }
    [[nodiscard]] QTableWidget* ClientList() const { return List(3); }
    [[nodiscard]] QTableWidget* ProjectList() const { return List(4); }
    // The list of a code page (1 to 4); null for another page.
    [[nodiscard]] QTableWidget* List(int page) const;

    // How the classification pop-up asks: the items in, the one chosen out
    // (empty when the menu was dismissed). The Qt menu at the mouse unless
    // replaced (tests).
    using PopUp = std::function<QString(const QStringList& items)>;
    void SetPopUp(PopUp popUp) { m_popUp = std::move(popUp); }

    // The buttons' work: 0 OK, 1 Cancel.
    void pb_Action(int index);

    // The grey that marks a row still lacking something: the palette's base
    // shaded towards its text, so the text keeps its contrast in light and
    // dark palettes alike.
    static QColor IncompleteRowColour(const QPalette& palette);

protected:
    void reject() override;

private:
    explicit LEDESInfoWin(QWidget* parent);
    void buildControls();
    void setUpInvoicePage(const DataExporter& exporter);
    void setUpCodePage(int page, RecordSet* missing);
    // The list's headings, column shares and label for the LEDES export
    // or the AccountEdge one.
    void designList(int page, bool ledes);
    // The code cell of the row was left holding text.
    void CellLostFocus(int row, const QString& text);
    void CellClick(int row, int column);
    // Tab in the list or its code cell: edit the code cell after (or, with
    // Shift, before) the row, round from the last row to the first.
    void TabToRow(int row, bool forward);
    void showRow(int row);
    void EnableOKBtn();
    bool SaveInvoice();
    // The invoice page's field a refusal of the check is about.
    [[nodiscard]] QWidget* RefusedField(LEDESInvoiceCheck::Field field) const;
    // Lists the invoices of the period and invoice number the panel shows.
    void RefreshInvoiceClients();
    void InvoiceClientChanged(QTableWidgetItem* item);

    QStackedWidget* m_tp = nullptr;
    LEDESInvoiceInfoContainer* m_iic = nullptr;
    QTableWidget* m_invoiceClients = nullptr;
    QLabel* m_describedLines = nullptr;
    QLabel* m_taxNote = nullptr;
    QList<int> m_leftOutClients;
    std::array<QLabel*, 5> m_labels{}; // by page; none for page 0
    std::array<QTableWidget*, 5> m_lists{};
    OKCancelCC* m_btns = nullptr;
    // What OK still waits for, beside the buttons.
    QLabel* m_needs = nullptr;
    std::unique_ptr<LEDESCodeList> m_codeList;
    std::optional<InvoiceInfo> m_invInfo;
    bool m_isLEDES = false;
    PopUp m_popUp;
};

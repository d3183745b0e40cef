#pragma once

#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupChoices.h"

#include <QDate>
#include <QModelIndex>
#include <QWidget>
#include <array>

class CalendarBtn;
class DateFieldAids;
class QCheckBox;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QToolButton;

// The invoice setup window's page "What to include": the client and its
// projects, the kinds of entries and the billing period with its quick
// dates and the shared date aids (the calendar and the one-day steps act on
// the period field that has the focus). Each choice writes its preference
// at once; the client and the projects chosen go into the setup.
class InvoiceSetupIncludePage : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceSetupIncludePage(InvoiceSetup& setup, QWidget* parent = nullptr);

    // Lists the clients from the program's client list (the first one
    // selected, which lists its projects) and ticks the kinds as their
    // preferences say.
    void Fill();
    // The earlier invoice's client is selected and its projects are added
    // to the selection; false, with nothing selected, when the client is
    // not listed (a balance never goes to another client).
    bool SelectCarried(const InvoiceSetup::CarriedInvoice& carried);
    // Shows the default billing period of the preference: for the project
    // period, the days of the chosen projects' entries.
    void LoadDefaultDates();
    // The quick-date selector's range (1 to 8) as if chosen.
    void ChooseQuickRange(int item);

    // The page's kinds and period; setting them acts as the user's choices
    // do (each kind writes its preference).
    [[nodiscard]] InvoiceIncludeChoices Choices() const;
    void SetChoices(const InvoiceIncludeChoices& choices);
    // "Select all client projects" as its preference says.
    void OpenSelectAll();
    [[nodiscard]] int SelectionCount() const { return m_selectionCount; }
    // The name of the client whose projects are listed (the first selected
    // one); empty when none is.
    [[nodiscard]] QString ClientName() const;
    // The period's dates as last read from the fields.
    [[nodiscard]] const QDate& StartDate() const { return m_startDate; }
    [[nodiscard]] const QDate& EndDate() const { return m_endDate; }
    void SetStartDate(const QDate& date) { m_startDate = date; }
    void SetEndDate(const QDate& date) { m_endDate = date; }
    void FocusClients();
    // The filter sees the keys of the lists and the period fields before
    // they and the page do.
    void WatchKeys(QObject* filter);

signals:
    // Another client was chosen; its projects are listed right after.
    void ClientChosen();
    // The projects chosen changed: their job numbers, in the list's order.
    void ProjectsChosen(const QStringList& jobNums);
    // A choice OK depends on changed.
    void ChoicesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls, named for the tests that click them (the kind boxes
    // "cb0" to "cb5"). The client list holds every client, hidden ones too,
    // by name with capitals before small letters; the client id in
    // ListModel::IdRole.
    QListView* ClientList = nullptr;
    QListWidget* ProjectList = nullptr;
    QCheckBox* SelectAllCB = nullptr;
    std::array<QCheckBox*, 6> cb{};
    QLineEdit* startDateFld = nullptr;
    QLineEdit* endDateFld = nullptr;
    QToolButton* DateSel = nullptr;
    CalendarBtn* calBtn = nullptr;
    QPushButton* MinusBtn = nullptr;
    QPushButton* PlusBtn = nullptr;
    // The calendar and the steps of the period fields.
    DateFieldAids* DateAids = nullptr;

    void connectHandlers();
    [[nodiscard]] QModelIndex ChosenClient() const;
    void ClientList_Change();
    void ShowClientProjects();
    void ProjectList_GotFocus();
    void ProjectList_Change();
    void LoadProjects();
    void SelectAllCB_Action(bool checked);
    void cb_Action(int box, bool checked);
    void DateFieldLeft(QLineEdit* field);
    void FillQuickDates();

    InvoiceSetup& m_setup;
    // The clients in the list's order, over the program's client list.
    QSortFilterProxyModel* m_clients = nullptr;
    QDate m_startDate;
    QDate m_endDate;
    int m_selectionCount = 0;
};

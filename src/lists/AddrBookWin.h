#pragma once

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "lists/AddressBookClients.h"

class ClientListing;
class QLabel;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;
class VCard;

// The address-book window in bulk mode ("Bulk Address Book import"): the
// people of the program's address book, each with its company text and the
// address (Work or Home) to take, and the "Names to add" list the selected
// people are gathered in. Add makes a new, unsaved client of each entry of
// that list (AddressBookClients); entries without a company are left out,
// and none is taken when the user then answers "Stop import?" with yes.
class AddrBookWin : public QDialog {
    Q_OBJECT

public:
    // The address book in the folder; with single, the window picks one
    // person ("Choose"), for the client editor.
    explicit AddrBookWin(const QString& folder, QWidget* parent = nullptr, bool single = false);
    ~AddrBookWin() override;

    enum Column { PersonColumn, CompanyColumn, AddressColumn };

    // One row per person: the name, the company and the address label
    // ("Work" or "Home", editable).
    [[nodiscard]] QStandardItemModel* People() const { return m_model; }

    // The clients made on Add; nothing before Add and after Cancel.
    [[nodiscard]] const std::optional<std::vector<std::shared_ptr<ClientListing>>>& Result() const
    {
        return m_result;
    }

    // The client made of the person chosen in single mode; null before and
    // after Cancel.
    [[nodiscard]] const std::shared_ptr<ClientListing>& Chosen() const { return m_chosen; }

    // The contact details of the current person, shown as plain text.
    [[nodiscard]] QString Details() const;
    // What the window tells of card files left out for their size; empty
    // (and hidden) when none was.
    [[nodiscard]] QString LeftOut() const;

    // Add (single mode: Choose).
    void accept() override;
    // Every close (Add, Choose, Cancel, the close box) keeps the place.
    void done(int result) override;

    // Shown modally over the program's address book: the clients on Add;
    // nothing when Add was never pressed.
    static std::optional<std::vector<std::shared_ptr<ClientListing>>> MultiInit();
    // Shown modally in single mode: a new, unsaved client made of the
    // person chosen; null on Cancel or without a choice.
    static std::shared_ptr<ClientListing> init(const QString& clientName);

    // The explanation under "Stop import?" when names to add lack a company.
    [[nodiscard]] static QString StopImportExplanation();
    [[nodiscard]] QTableView* Table() const { return m_table; }
    // Bulk mode: the "Names to add" list, its entries, and the buttons that
    // add the selected people to it and remove its selected entry.
    [[nodiscard]] QListWidget* NamesList() const { return m_namesList; }
    [[nodiscard]] const AddressBookClients::NamesToAdd& Names() const { return m_names; }
    [[nodiscard]] QPushButton* AddToListButton() const { return m_addToList; }
    [[nodiscard]] QPushButton* SubtractFromListButton() const { return m_subtractFromList; }
    [[nodiscard]] QPushButton* AddButton() const { return m_add; }
    // Appends the selected people to "Names to add", in list order.
    void AddSelectedToList();
    // Removes the selected entry of "Names to add".
    void RemoveSelectedFromList();

    // Find: shows only the people matching the three texts (first name,
    // last name, company: AddressBookClients::Matches); the others are
    // hidden, not forgotten, so a typed company, the Work/Home choice and
    // an entry of "Names to add" stay with each person across finds.
    void Find(const QString& first, const QString& last, const QString& company);
    [[nodiscard]] bool RowShown(int row) const;

private:
    // The person of the row with its Work/Home choice and company text.
    [[nodiscard]] AddressBookClients::Pick pickOf(int row) const;
    void displayAddress();
    void setButtonStates();
    void showEntry();

    class QLineEdit* m_first;
    QListWidget* m_namesList = nullptr;
    QPushButton* m_addToList = nullptr;
    QPushButton* m_subtractFromList = nullptr;
    QPushButton* m_add = nullptr;
    AddressBookClients::NamesToAdd m_names;
    class QLineEdit* m_last;
    class QLineEdit* m_company;

    QStandardItemModel* m_model;
    QTableView* m_table;
    QLabel* m_details;
    QLabel* m_leftOut;
    QList<VCard> m_cards;
    std::optional<std::vector<std::shared_ptr<ClientListing>>> m_result;
    std::shared_ptr<ClientListing> m_chosen;
    bool m_single;
};

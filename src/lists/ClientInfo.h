#pragma once

#include "lists/ClientEditForm.h"
#include "ui/ModalTypeWindow.h"

#include <QList>
#include <functional>
#include <memory>

class ClientListing;
class MarkupItem;
class NoCREditField;
class NumsOnlyEditField;
class OKCancelCC;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class QWidget;
class ShowHelpBtn;
class iCalCalendarPop;

// The client editor ("Client Info": pages "Company", "Contact" and
// "Phone/Email"), and the same window as markup editor (a name and a
// percentage). It shows a record and, on OK, builds a new record from the
// fields (ClientEditForm) and closes once that record passes the editor's
// checks; Cancel closes it with no record. Nothing is stored here, but for
// the Address Book button's "Add address to Address Book", which writes the
// client's card at once.
//
// Keys: Return and Enter press OK; Ctrl+Page Down and Ctrl+Page Up show the
// next and the previous page (nothing beyond the first and the last, and
// nothing in the markup editor), and the first field of the page shown gets
// the focus. The client name never takes a colon.
class ClientInfo : public ModalTypeWindow {
    Q_OBJECT

public:
    // The client editor, filled from listing, or empty with name as the
    // client's name; opened on page tab (1 "Contact", 2 "Phone/Email") when
    // it is above 0.
    ClientInfo(const ClientListing* listing, const QString& name, int tab, QWidget* parent = nullptr);
    // The markup editor.
    ClientInfo(const MarkupItem* item, const QString& name, QWidget* parent = nullptr);
    ~ClientInfo() override;

    // The record built by the last OK; null before it and after Cancel.
    [[nodiscard]] std::shared_ptr<ClientListing> ClientResult() const { return m_client; }
    [[nodiscard]] std::shared_ptr<MarkupItem> MarkupResult() const { return m_markup; }

    // The controls. ef(i) is the text field of ClientEditForm::Field i and
    // ST(i) the label above it (ST(12) the rate's, ST(13) the calendar's), null where the mode
    // has none; tp() is null in the markup editor.
    [[nodiscard]] QTabWidget* tp() const { return m_tp; }
    [[nodiscard]] NoCREditField* ef(int index) const;
    [[nodiscard]] QLabel* ST(int index) const;
    [[nodiscard]] NumsOnlyEditField* RateFld() const { return m_rate; }
    [[nodiscard]] iCalCalendarPop* CalendarPop() const { return m_calendar; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] QToolButton* AddrBookBB() const { return m_addrBook; }
    [[nodiscard]] ShowHelpBtn* HelpBtn1() const { return m_help; }

    // What the controls hold, and putting texts into them.
    [[nodiscard]] ClientEditForm::Texts Texts() const;
    void ShowTexts(const ClientEditForm::Texts& texts);

    // The Address Book button's menu as it opens now: "Get address from
    // Address Book", and "Add address to Address Book" while the contact
    // field holds text.
    [[nodiscard]] QStringList AddressMenu();
    // "Get address from Address Book": the picker shows the address book
    // and answers a client made of the person chosen (null: none).
    void GetAddress();
    // "Add address to Address Book" (ClientAddressBook::Add) into the
    // program's address book, or the folder given for tests.
    void AddAddress();
    using AddressPicker = std::function<std::shared_ptr<ClientListing>(const QString& clientName)>;
    void SetAddressPicker(AddressPicker picker) { m_picker = std::move(picker); }
    void SetAddressBookFolder(const QString& folder) { m_bookFolder = folder; }

    // OK: builds the record and closes once it passes the checks; else the
    // reason is told and the editor stays as it is.
    void accept() override;
    // Cancel: no record.
    void reject() override;
    // Keeps the window's place for the next opening.
    void done(int result) override;

    // Shown modally; the record built on OK, null on Cancel.
    static std::shared_ptr<ClientListing> Init(const ClientListing* listing, const QString& name, int tab);
    static std::shared_ptr<MarkupItem> MarkupInit(const MarkupItem* item, const QString& name);

protected:
    // The close box counts as Cancel; a close asked by the program (the
    // application quitting) is refused while the last OK's record fails
    // its checks.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientInfo(std::unique_ptr<ClientEditForm> form, QWidget* parent);
    void buildClient(int tab);
    void buildMarkup();
    void finish(QWidget* body);
    NoCREditField* makeField(int index, const QString& label);
    QWidget* row(QLabel* label, QWidget* field);
    void switchPage(int step);
    void pageShown(int index);
    void updateOK();
    void nameChanged();
    [[nodiscard]] QString heldProblem() const;
    void placeWindow();

    std::unique_ptr<ClientEditForm> m_form;
    QList<NoCREditField*> m_fields;
    QList<QLabel*> m_labels;
    QTabWidget* m_tp = nullptr;
    NumsOnlyEditField* m_rate = nullptr;
    iCalCalendarPop* m_calendar = nullptr;
    OKCancelCC* m_btns = nullptr;
    QToolButton* m_addrBook = nullptr;
    QMenu* m_addrMenu = nullptr;
    QAction* m_getAction = nullptr;
    QAction* m_addAction = nullptr;
    ShowHelpBtn* m_help = nullptr;
    AddressPicker m_picker;
    QString m_bookFolder;
    std::shared_ptr<ClientListing> m_client;
    std::shared_ptr<MarkupItem> m_markup;
    // While nameChanged replaces colons in the name field.
    bool m_mendingName = false;
};

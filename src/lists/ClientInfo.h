#pragma once

#include <QDialog>
#include <memory>

class ClientListing;
class MarkupItem;
class QDoubleSpinBox;
class QLineEdit;
class QTabWidget;

// The client editor, and the same window as markup editor. It shows a
// record (or an empty one carrying a proposed name) and, on OK, builds a
// new record from the fields that carries the edited record's id; while
// the fields fail the editor's checks it tells why and stays open. Nothing
// is stored here.
class ClientInfo : public QDialog {
    Q_OBJECT

public:
    // The client editor, filled from listing, or empty with name as the
    // client's name; opened on page tab (from 0) when it is above 0.
    ClientInfo(const ClientListing* listing, const QString& name, int tab, QWidget* parent = nullptr);
    // The markup editor ("Markup name", "Percentage").
    ClientInfo(const MarkupItem* item, const QString& name, QWidget* parent = nullptr);
    ~ClientInfo() override;

    // The record built on OK; null before, and after Cancel.
    [[nodiscard]] std::shared_ptr<ClientListing> ClientResult() const { return m_client; }
    [[nodiscard]] std::shared_ptr<MarkupItem> MarkupResult() const { return m_markup; }

    // The client editor's pages, null in the markup editor.
    [[nodiscard]] QTabWidget* Pages() const { return m_pages; }
    // A field by its name ("name", "code", "contact", "company", "address1",
    // "address2", "city", "state", "zip", "country", "telephone", "email";
    // the markup editor's "name"); null for another name.
    [[nodiscard]] QLineEdit* Field(const QString& name) const;
    [[nodiscard]] QDoubleSpinBox* Percentage() const { return m_percent; }

    // OK: closes only when the record built from the fields passes the checks.
    void accept() override;

    // Shown modally; the record built on OK, null on Cancel.
    static std::shared_ptr<ClientListing> Init(const ClientListing* listing, const QString& name, int tab);
    static std::shared_ptr<MarkupItem> MarkupInit(const MarkupItem* item, const QString& name);

private:
    QLineEdit* addField(class QFormLayout* form, const QString& key, const QString& label, const QString& text);
    [[nodiscard]] QString text(const QString& key) const;
    void finishLayout(QWidget* body);

    std::unique_ptr<ClientListing> m_client0;
    const MarkupItem* m_item0 = nullptr;
    bool m_markupMode = false;
    QTabWidget* m_pages = nullptr;
    QDoubleSpinBox* m_percent = nullptr;
    std::shared_ptr<ClientListing> m_client;
    std::shared_ptr<MarkupItem> m_markup;
};

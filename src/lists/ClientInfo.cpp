#include "lists/ClientInfo.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/MarkupItem.h"
#include "lists/ListEditorChecks.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ClientInfo::ClientInfo(const ClientListing* listing, const QString& name, int tab, QWidget* parent)
    : QDialog(parent)
    , m_client0(listing ? listing->Clone() : std::make_unique<ClientListing>())
    , m_pages(new QTabWidget(this))
{
    setWindowTitle(listing ? QStringLiteral("Edit Client") : QStringLiteral("New Client"));
    if (!listing)
        m_client0->Name(name);
    const ClientListing& c = *m_client0;

    auto page = [&](const QString& title) {
        auto* widget = new QWidget(m_pages);
        auto* form = new QFormLayout(widget);
        m_pages->addTab(widget, title);
        return form;
    };
    QFormLayout* client = page(QStringLiteral("Client"));
    addField(client, QStringLiteral("name"), QStringLiteral("Client name:"), c.Name());
    addField(client, QStringLiteral("code"), QStringLiteral("Client code:"), c.Code);
    addField(client, QStringLiteral("contact"), QStringLiteral("Contact:"), c.Contact);
    addField(client, QStringLiteral("company"), QStringLiteral("Company:"), c.Company);
    QFormLayout* address = page(QStringLiteral("Address"));
    addField(address, QStringLiteral("address1"), QStringLiteral("Address:"), c.Address1);
    addField(address, QStringLiteral("address2"), QString(), c.Address2);
    addField(address, QStringLiteral("city"), QStringLiteral("City:"), c.City);
    addField(address, QStringLiteral("state"), QStringLiteral("State:"), c.State);
    addField(address, QStringLiteral("zip"), QStringLiteral("Zip:"), c.Zip);
    addField(address, QStringLiteral("country"), QStringLiteral("Country:"), c.Country);
    QFormLayout* reach = page(QStringLiteral("Telephone and E-mail"));
    addField(reach, QStringLiteral("telephone"), QStringLiteral("Telephone:"), c.Telephone);
    addField(reach, QStringLiteral("email"), QStringLiteral("E-mail:"), c.Email);
    if (tab > 0 && tab < m_pages->count())
        m_pages->setCurrentIndex(tab);
    finishLayout(m_pages);
}

ClientInfo::ClientInfo(const MarkupItem* item, const QString& name, QWidget* parent)
    : QDialog(parent)
    , m_item0(item)
    , m_markupMode(true)
    , m_percent(new QDoubleSpinBox(this))
{
    setWindowTitle(item ? QStringLiteral("Edit Markup Entry") : QStringLiteral("New Markup Item"));
    auto* body = new QWidget(this);
    auto* form = new QFormLayout(body);
    addField(form, QStringLiteral("name"), QStringLiteral("Markup name"), item ? item->Name() : name);
    m_percent->setRange(-1000, 1000);
    m_percent->setDecimals(2);
    m_percent->setSuffix(QStringLiteral(" %"));
    m_percent->setValue(item ? item->Percent : 0);
    form->addRow(QStringLiteral("Percentage"), m_percent);
    finishLayout(body);
}

ClientInfo::~ClientInfo() = default;

QLineEdit* ClientInfo::addField(QFormLayout* form, const QString& key, const QString& label, const QString& text)
{
    auto* field = new QLineEdit(text, form->parentWidget());
    field->setObjectName(key);
    field->setMinimumWidth(260);
    form->addRow(label, field);
    return field;
}

QLineEdit* ClientInfo::Field(const QString& name) const { return findChild<QLineEdit*>(name); }

QString ClientInfo::text(const QString& key) const
{
    const QLineEdit* field = Field(key);
    return field ? field->text() : QString();
}

void ClientInfo::finishLayout(QWidget* body)
{
    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addWidget(buttons);
}

void ClientInfo::accept()
{
    TrailHandler("ClientInfo.accept", [&] {
        QString problem;
        if (m_markupMode) {
            auto markup = std::make_shared<MarkupItem>(text(QStringLiteral("name")).trimmed(), m_percent->value());
            if (m_item0) {
                markup->AssignID(m_item0->GetID());
                markup->Exclude = m_item0->Exclude;
            }
            problem = ListEditorChecks::MarkupProblem(*markup);
            if (problem.isEmpty())
                m_markup = std::move(markup);
        } else {
            // A copy of the record shown, so properties without a field
            // here (rate, calendar, hidden flag) keep their values.
            std::shared_ptr<ClientListing> client = m_client0->Clone();
            client->Name(text(QStringLiteral("name")).trimmed());
            client->Code = text(QStringLiteral("code")).trimmed();
            client->Contact = text(QStringLiteral("contact"));
            client->Company = text(QStringLiteral("company"));
            client->Address1 = text(QStringLiteral("address1"));
            client->Address2 = text(QStringLiteral("address2"));
            client->City = text(QStringLiteral("city"));
            client->State = text(QStringLiteral("state"));
            client->Zip = text(QStringLiteral("zip"));
            client->Country = text(QStringLiteral("country"));
            client->Telephone = text(QStringLiteral("telephone"));
            client->Email = text(QStringLiteral("email"));
            problem = ListEditorChecks::ClientProblem(*client);
            if (problem.isEmpty())
                m_client = std::move(client);
        }
        if (!problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        QDialog::accept();
    });
}

std::shared_ptr<ClientListing> ClientInfo::Init(const ClientListing* listing, const QString& name, int tab)
{
    return Trail("ClientInfo.Init", [&]() -> std::shared_ptr<ClientListing> {
        ClientInfo dialog(listing, name, tab);
        return dialog.exec() == QDialog::Accepted ? dialog.ClientResult() : nullptr;
    });
}

std::shared_ptr<MarkupItem> ClientInfo::MarkupInit(const MarkupItem* item, const QString& name)
{
    return Trail("ClientInfo.MarkupInit", [&]() -> std::shared_ptr<MarkupItem> {
        ClientInfo dialog(item, name);
        return dialog.exec() == QDialog::Accepted ? dialog.MarkupResult() : nullptr;
    });
}

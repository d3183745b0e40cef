#include "lists/UserInfo.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/UserListing.h"
#include "lists/ListEditorChecks.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The time export format (kTimeExportFormat) that writes LEDES files.
constexpr int kLedesExportFormat = 1;

} // namespace

UserInfo::UserInfo(const UserListing* listing, bool importMode, QWidget* parent)
    : QDialog(parent)
    , m_importMode(importMode)
    // A listing without a stored id is a proposal for a new timekeeper.
    , m_isNew(!listing || listing->ID <= 0)
    , m_showsRole(listing && Prefs::ShortPrefs(Prefs::kTimeExportFormat) == kLedesExportFormat)
    , m_id(listing ? listing->ID : -1)
    , m_exclude(listing && listing->Exclude)
    , m_storedRole(listing ? listing->LEDESRole : QString())
    , m_first(new QLineEdit(listing ? listing->FirstName : QString(), this))
    , m_last(new QLineEdit(listing ? listing->LastName : QString(), this))
    , m_code(new QLineEdit(listing ? listing->ExternalReference : QString(), this))
    , m_role(new QLineEdit(m_storedRole, this))
{
    setWindowTitle(listing ? QStringLiteral("Edit Timekeeper") : QStringLiteral("New Timekeeper"));
    if (listing && listing->FirstName.isEmpty() && listing->LastName.isEmpty()) {
        // A row stored with its name alone: the fields take the name split
        // as every timekeeper's name is split.
        const UserListing split(nullptr, listing->Name(), 0);
        m_first->setText(split.FirstName);
        m_last->setText(split.LastName);
    }
    m_first->setMinimumWidth(220);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("First name:"), m_first);
    form->addRow(QStringLiteral("Last name:"), m_last);
    form->addRow(QStringLiteral("Employee code:"), m_code);
    form->addRow(QStringLiteral("LEDES role:"), m_role);
    form->setRowVisible(m_role, m_showsRole);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

UserInfo::~UserInfo() = default;

void UserInfo::accept()
{
    TrailHandler("UserInfo.accept", [&] {
        auto user = std::make_shared<UserListing>(DBOps::DataDB(), m_first->text().trimmed(),
                                                  m_last->text().trimmed(), m_code->text().trimmed());
        user->ID = m_id;
        user->Exclude = m_exclude;
        user->LEDESRole = m_showsRole ? m_role->text().trimmed() : m_storedRole;
        const ListEditorChecks::UserVerdict verdict = ListEditorChecks::CheckUser(*user, m_isNew, m_importMode);
        if (!verdict.problem.isEmpty()) {
            Globals::MyAlert(verdict.problem, true);
            return;
        }
        user->Temp = m_importMode && verdict.temp;
        m_result = std::move(user);
        QDialog::accept();
    });
}

std::shared_ptr<UserListing> UserInfo::init(const UserListing* listing, bool importMode)
{
    return Trail("UserInfo.init", [&]() -> std::shared_ptr<UserListing> {
        UserInfo dialog(listing, importMode);
        return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
    });
}

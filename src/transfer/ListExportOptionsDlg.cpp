#include "transfer/ListExportOptionsDlg.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ListExportOptionsDlg::ListExportOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListExportOptionsDlg"));
    setWindowTitle(QStringLiteral("Export Lists"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGroupBox(QStringLiteral("Lists to export"), this);
    auto* listLayout = new QVBoxLayout(lists);
    m_clients = box(QStringLiteral("Clients"), Prefs::BoolPrefs(Prefs::kListExportClients));
    m_projects = box(QStringLiteral("Projects"), Prefs::BoolPrefs(Prefs::kListExportProjects));
    m_categories = box(QStringLiteral("Billing categories"), Prefs::BoolPrefs(Prefs::kListExportCategories));
    m_markups = box(QStringLiteral("Markups"), Prefs::BoolPrefs(Prefs::kListExportMarkups));
    for (QCheckBox* check : {m_clients, m_projects, m_categories, m_markups})
        listLayout->addWidget(check);
    layout->addWidget(lists);
    m_noRates = box(QStringLiteral("No rates"), Prefs::BoolPrefs(Prefs::kObscureRates));
    m_lock = box(QStringLiteral("Prevent user changes"), Prefs::BoolPrefs(Prefs::kListExportLock));
    m_hidden = box(QStringLiteral("Include hidden listings"), Prefs::BoolPrefs(Prefs::kListExportHidden));
    for (QCheckBox* check : {m_noRates, m_lock, m_hidden})
        layout->addWidget(check);

    auto* folderRow = new QHBoxLayout();
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("FolderPath"));
    DialogParts::UseSmallFont(m_folderLabel);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    folderRow->addWidget(new QLabel(QStringLiteral("Folder for list files:"), this));
    folderRow->addWidget(m_folderLabel, 1);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Folder for list files"), m_folder);
        if (!folder.isEmpty())
            SetFolder(folder);
    });
    SetFolder(StoredLocations::GetFileAlias(Prefs::kExportFolder));
}

QCheckBox* ListExportOptionsDlg::box(const QString& caption, bool checked)
{
    auto* check = new QCheckBox(caption, this);
    check->setChecked(checked);
    return check;
}

void ListExportOptionsDlg::SetFolder(const QString& folder)
{
    m_folder = QFileInfo(folder).isDir() ? folder : QString();
    m_folderLabel->setText(m_folder.isEmpty() ? QStringLiteral("(none)") : m_folder);
    updateOK();
}

bool ListExportOptionsDlg::OKEnabled() const { return m_ok && m_ok->isEnabled(); }

void ListExportOptionsDlg::updateOK()
{
    if (m_ok)
        m_ok->setEnabled(!m_folder.isEmpty());
}

bool ListExportOptionsDlg::init()
{
    return Trail("ListExportOptionsDlg.init", [] {
        ListExportOptionsDlg dialog;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.Store();
        return true;
    });
}

void ListExportOptionsDlg::Store() const
{
    Prefs::BoolPrefs(Prefs::kListExportClients) = m_clients->isChecked();
    Prefs::BoolPrefs(Prefs::kListExportProjects) = m_projects->isChecked();
    Prefs::BoolPrefs(Prefs::kListExportCategories) = m_categories->isChecked();
    Prefs::BoolPrefs(Prefs::kListExportMarkups) = m_markups->isChecked();
    Prefs::BoolPrefs(Prefs::kObscureRates) = m_noRates->isChecked();
    Prefs::BoolPrefs(Prefs::kListExportLock) = m_lock->isChecked();
    Prefs::BoolPrefs(Prefs::kListExportHidden) = m_hidden->isChecked();
    StoredLocations::SetFileAlias(m_folder, Prefs::kExportFolder);
}

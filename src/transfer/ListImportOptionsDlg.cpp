#include "transfer/ListImportOptionsDlg.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kQuickBooksButton = 1;

} // namespace

ListImportOptionsDlg::ListImportOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListImportOptionsDlg"));
    setWindowTitle(QStringLiteral("Import Lists"));
    auto* layout = new QVBoxLayout(this);
    auto* sources = new QGroupBox(QStringLiteral("Import from"), this);
    auto* sourceLayout = new QVBoxLayout(sources);
    m_source = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("Text file"), QStringLiteral("QuickBooks IIF list file"),
                                  QStringLiteral("MYOB list files")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions.at(i), sources);
        m_source->addButton(radio, i);
        sourceLayout->addWidget(radio);
    }
    layout->addWidget(sources);

    auto* locationRow = new QHBoxLayout();
    m_locationLabel = new QLabel(this);
    m_locationLabel->setObjectName(QStringLiteral("LocationPath"));
    DialogParts::UseSmallFont(m_locationLabel);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    auto* none = new QPushButton(QStringLiteral("None"), this);
    locationRow->addWidget(m_locationLabel, 1);
    locationRow->addWidget(browse);
    locationRow->addWidget(none);
    layout->addLayout(locationRow);

    auto* lists = new QGroupBox(QStringLiteral("Lists to import"), this);
    auto* listLayout = new QVBoxLayout(lists);
    m_clients = new QCheckBox(QStringLiteral("Clients"), lists);
    m_projects = new QCheckBox(QStringLiteral("Projects"), lists);
    m_categories = new QCheckBox(QStringLiteral("Categories"), lists);
    m_employees = new QCheckBox(QStringLiteral("Employees"), lists);
    for (QCheckBox* check : {m_clients, m_projects, m_categories, m_employees}) {
        listLayout->addWidget(check);
        connect(check, &QCheckBox::toggled, this, [this] { updateControls(); });
    }
    layout->addWidget(lists);
    m_overwrite = new QCheckBox(QStringLiteral("Overwrite duplicates"), this);
    layout->addWidget(m_overwrite);
    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(m_source, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            updateControls();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            m_source->checkedId() == kQuickBooksButton
                ? QFileDialog::getOpenFileName(this, QStringLiteral("QuickBooks list file"), m_location,
                                               AppFileTypes::NameFilters(QStringLiteral("QuickBooks IIF")).join(
                                                   QStringLiteral(";;")))
                : QFileDialog::getExistingDirectory(this, QStringLiteral("Folder of list files"), m_location);
        if (!chosen.isEmpty())
            SetLocation(chosen);
    });
    connect(none, &QPushButton::clicked, this, [this] { SetLocation(QString()); });

    m_clients->setChecked(Prefs::BoolPrefs(Prefs::kListImportClients));
    m_projects->setChecked(Prefs::BoolPrefs(Prefs::kListImportProjects));
    m_categories->setChecked(Prefs::BoolPrefs(Prefs::kListImportCategories));
    m_employees->setChecked(Prefs::BoolPrefs(Prefs::kListImportTimekeepers));
    m_overwrite->setChecked(!Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates));
    const int stored = Prefs::BytePrefs(Prefs::kListImportSourceKind);
    m_location = StoredLocations::GetFileAlias(Prefs::kListImportSource);
    SetSource(stored >= 0 && stored <= 2 ? stored : 0);
}

void ListImportOptionsDlg::SetSource(int source)
{
    if (QAbstractButton* button = m_source->button(source))
        button->setChecked(true);
    updateControls();
}

void ListImportOptionsDlg::SetLocation(const QString& location)
{
    m_location = location;
    updateControls();
}

bool ListImportOptionsDlg::OKEnabled() const { return m_ok && m_ok->isEnabled(); }

void ListImportOptionsDlg::updateControls()
{
    const int source = m_source->checkedId();
    // Timekeepers come from text lists only.
    m_employees->setVisible(source == 0);
    m_locationLabel->setText(m_location.isEmpty() ? QStringLiteral("(none)") : m_location);
    const QFileInfo info(m_location);
    const bool fits = !m_location.isEmpty() && info.exists() && (source == kQuickBooksButton ? info.isFile() : info.isDir());
    const bool listChosen = m_clients->isChecked() || m_projects->isChecked() || m_categories->isChecked() ||
                            (source == 0 && m_employees->isChecked());
    if (m_ok)
        m_ok->setEnabled(fits && listChosen);
}

bool ListImportOptionsDlg::init()
{
    return Trail("ListImportOptionsDlg.init", [] {
        ListImportOptionsDlg dialog;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.Store();
        return true;
    });
}

void ListImportOptionsDlg::Store() const
{
    Prefs::BytePrefs(Prefs::kListImportSourceKind) = m_source->checkedId();
    StoredLocations::SetFileAlias(m_location, Prefs::kListImportSource);
    Prefs::BoolPrefs(Prefs::kListImportClients) = m_clients->isChecked();
    Prefs::BoolPrefs(Prefs::kListImportProjects) = m_projects->isChecked();
    Prefs::BoolPrefs(Prefs::kListImportCategories) = m_categories->isChecked();
    Prefs::BoolPrefs(Prefs::kListImportTimekeepers) = m_employees->isChecked();
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = !m_overwrite->isChecked();
}

#include "transfer/ListImportPrefsCC.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"
#include "ui/TermCaptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The program's file types by name: what the path display accepts and the
// open dialog offers.
const QString kImportFolderType = QStringLiteral("folder");
const QString kQuickBooksIIF = QStringLiteral("QuickBooks IIF");

constexpr int kMarkupsBox = 3;

const Prefs::BoolPref kImportListBoxes[] = {Prefs::kListImportClients, Prefs::kListImportProjects,
                                      Prefs::kListImportCategories, Prefs::kListImportMarkups,
                                      Prefs::kListImportTimekeepers};

int source() { return Prefs::BytePrefs(Prefs::kListImportSourceKind); }

} // namespace

ListImportPrefsCC::ListImportPrefsCC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListImportPrefsCC"));
    setMinimumSize(305, 342);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 8);
    m_sourceLabel = new QLabel(QStringLiteral("Import lists from:"), this);
    layout->addWidget(m_sourceLabel);
    m_source = new QButtonGroup(this);
    auto* sources = new QVBoxLayout();
    sources->setContentsMargins(12, 0, 0, 0);
    const QStringList captions = {QStringLiteral("Text file"), QStringLiteral("QuickBooks IIF list file"),
                                  QStringLiteral("MYOB list files")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions.at(i), this);
        m_source->addButton(radio, i);
        sources->addWidget(radio);
    }
    layout->addLayout(sources);
    m_display = new FilePathContainer(this);
    m_display->setObjectName(QStringLiteral("ImportListFolderDisplay"));
    m_display->setMinimumSize(265, 48);
    layout->addWidget(m_display);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_none = new QPushButton(QStringLiteral("None"), this);
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    DialogParts::UseSmallFont(m_none);
    DialogParts::UseSmallFont(m_browse);
    buttons->addWidget(m_none);
    buttons->addWidget(m_browse);
    layout->addLayout(buttons);
    m_listsLabel = new QLabel(QStringLiteral("Import:"), this);
    layout->addWidget(m_listsLabel);
    auto* lists = new QGridLayout();
    lists->setContentsMargins(12, 0, 0, 0);
    const QStringList listCaptions = {QStringLiteral("Clients"), TermCaptions::WithProjectWord(QStringLiteral("Projects")),
                                      QStringLiteral("Categories"), QStringLiteral("Markups"),
                                      QStringLiteral("Employees")};
    // Clients, Projects (and the hidden Markups' place); Categories, Employees.
    const int rows[] = {0, 0, 1, 0, 1};
    const int columns[] = {0, 1, 0, 2, 1};
    for (int i = 0; i < listCaptions.size(); ++i) {
        auto* box = new QCheckBox(listCaptions.at(i), this);
        m_lists.append(box);
        lists->addWidget(box, rows[i], columns[i]);
    }
    m_lists.at(kMarkupsBox)->setVisible(false);
    layout->addLayout(lists);
    m_overwrite = new QCheckBox(QStringLiteral("Overwrite duplicates"), this);
    layout->addWidget(m_overwrite);
    layout->addStretch();

    // Opening: each control shows its setting; the source buttons store
    // nothing until the location is set up.
    int& stored = Prefs::BytePrefs(Prefs::kListImportSourceKind);
    if (stored < kTextFiles || stored > kMYOBFiles)
        stored = kTextFiles;
    m_source->button(stored)->setChecked(true);
    for (int i = 0; i < m_lists.size(); ++i)
        m_lists.at(i)->setChecked(Prefs::BoolPrefs(kImportListBoxes[i]));
    m_overwrite->setChecked(!Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates));

    connect(m_source, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        TrailHandler("ListImportPrefsCC.ListImportTypeRB().Action", [&] {
            if (!checked || !m_inited)
                return;
            Prefs::BytePrefs(Prefs::kListImportSourceKind) = id;
            HandleImportListSourceChange();
        });
    });
    for (int i = 0; i < m_lists.size(); ++i) {
        connect(m_lists.at(i), &QCheckBox::toggled, this, [this, i](bool on) {
            TrailHandler("ListImportPrefsCC.ImportListItemCB().Action", [&] {
                Prefs::BoolPrefs(kImportListBoxes[i]) = on;
                emit CheckBoxChanged();
            });
        });
    }
    connect(m_overwrite, &QCheckBox::toggled, this,
            [](bool on) { Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = !on; });
    connect(m_none, &QPushButton::clicked, this, [this] {
        TrailHandler("ListImportPrefsCC.ListFolderNoneBtn.Action", [&] { HandleListImportFolderChoice(QString()); });
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        TrailHandler("ListImportPrefsCC.ListFolderBrowseBtn.Action", [&] { ListFolderBrowseBtn_Action(); });
    });
    connect(m_display, &FilePathContainer::HandleFileDrop, this, [this](const QString& item) {
        TrailHandler("ListImportPrefsCC.ImportListFolderDisplay.HandleFileDrop",
                     [&] { HandleListImportFolderChoice(item); });
    });

    TrailHandler("ListImportPrefsCC.Open", [&] { SetupImportFileDisplay(); });
}

QLabel* ListImportPrefsCC::st(int index) const
{
    return index == 0 ? m_sourceLabel : index == 1 ? m_listsLabel : nullptr;
}

QRadioButton* ListImportPrefsCC::ListImportTypeRB(int index) const
{
    return qobject_cast<QRadioButton*>(m_source->button(index));
}

QCheckBox* ListImportPrefsCC::ImportListItemCB(int index) const { return m_lists.value(index); }

void ListImportPrefsCC::HandleImportListSourceChange()
{
    Trail("ListImportPrefsCC.HandleImportListSourceChange", [&] {
        SetupImportFileDisplay();
    });
}

void ListImportPrefsCC::SetupImportFileDisplay()
{
    Trail("ListImportPrefsCC.SetupImportFileDisplay", [&] {
        const bool quickBooks = source() == kQuickBooksFile;
        m_display->init(quickBooks ? kQuickBooksIIF : kImportFolderType);
        // GetFileAlias is empty for a location on a volume not mounted.
        const QString candidate = StoredLocations::GetFileAlias(Prefs::kListImportSource);
        bool fits = LocationFits(candidate);
        // A stored file that is refused now is not kept either: the dialog's
        // OK reads the stored location.
        if (fits && quickBooks)
            fits = QBFileCheck(candidate);
        HandleListImportFolderChoice(fits ? candidate : QString());
        m_inited = true;
    });
}

bool ListImportPrefsCC::LocationFits(const QString& location)
{
    const QFileInfo info(location);
    return !location.isEmpty() && info.exists() && (source() == kQuickBooksFile ? !info.isDir() : info.isDir());
}

void ListImportPrefsCC::HandleListImportFolderChoice(const QString& item)
{
    Trail("ListImportPrefsCC.HandleListImportFolderChoice", [&] {
        if (source() == kQuickBooksFile && !item.isEmpty() && !QBFileCheck(item))
            return;
        m_display->SetFile(item);
        StoredLocations::SetFileAlias(item, Prefs::kListImportSource);
        emit CheckBoxChanged();
    });
}

bool ListImportPrefsCC::QBFileCheck(const QString& item) const
{
    return Trail("ListImportPrefsCC.QBFileCheck", [&] {
        if (item.isEmpty())
            return false;
        QFile file(item);
        if (!file.open(QIODevice::ReadOnly)) {
            Globals::MyAlert(QStringLiteral("Can't read the file you chose."));
            return false;
        }
        const QByteArray start = file.read(9);
        if (start.compare("!TIMERHDR", Qt::CaseInsensitive) == 0) {
            Globals::MyAlert(
                QStringLiteral("You have chosen a \"Timer Export\" file. Please select a \"List Export\" file."), true);
            return false;
        }
        return true;
    });
}

void ListImportPrefsCC::ListFolderBrowseBtn_Action()
{
    FileChooser& chooser = Utilities::CurrentFileChooser();
    QString chosen;
    switch (source()) {
    case kQuickBooksFile:
        chosen = chooser.OpenFile(AppFileTypes::NameFilters(kQuickBooksIIF),
                                  QStringLiteral("Select QuickBooks list file."));
        break;
    case kMYOBFiles:
        chosen = chooser.ChooseFolder(QStringLiteral("Select folder to search for MYOB list files."));
        break;
    default:
        chosen = chooser.ChooseFolder(QStringLiteral("Select folder to search for text list file."));
        break;
    }
    // A cancelled dialog changes nothing.
    if (!chosen.isEmpty())
        HandleListImportFolderChoice(chosen);
}

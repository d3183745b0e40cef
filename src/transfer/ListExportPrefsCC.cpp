/*
 * Builds the panel that sets up the list export and ties its controls to stored settings. The
 * check boxes start from Prefs and write back on each toggle, while a folder passes through
 * HandleFolderChoice whether it comes from None, Choose or a drop. For the list boxes and the
 * folder, Updated goes out once the new value is stored, so a host may read the panel or the
 * settings in answer. The other three boxes store their setting without sending Updated.
 */
#include "transfer/ListExportPrefsCC.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"
#include "ui/TermCaptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The program's file types by name: what the path display accepts and the
// open dialog offers.
const QString kFolder = QStringLiteral("folder");

// Runs in step with the captions in the constructor and the index of ListExportCB; a change to one
// needs the same change in the others.
const Prefs::BoolPref kListBoxes[] = {Prefs::kListExportClients, Prefs::kListExportProjects,
                                      Prefs::kListExportCategories, Prefs::kListExportMarkups};

// A check box that shows its setting and stores each change.
QCheckBox* boundBox(QWidget* parent, const QString& caption, Prefs::BoolPref pref)
{
    auto* box = new QCheckBox(caption, parent);
    // Set before the connection below is made, so showing the stored value does not store it
    // again.
    box->setChecked(Prefs::BoolPrefs(pref));
    // Stored through the notifier, so every other control showing the
    // setting follows.
    QObject::connect(box, &QCheckBox::toggled, parent, [pref](bool on) { Prefs::Store(pref, on); });
    return box;
}

} // namespace

ListExportPrefsCC::ListExportPrefsCC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListExportPrefsCC"));
    setMinimumSize(305, 370);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 8);
    m_saveLabel = new QLabel(QStringLiteral("Save to:"), this);
    layout->addWidget(m_saveLabel);
    m_folder = new FilePathContainer(this);
    m_folder->setObjectName(QStringLiteral("ExportFolder"));
    m_folder->setMinimumSize(265, 55);
    layout->addWidget(m_folder);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_none = new QPushButton(QStringLiteral("None"), this);
    m_choose = new QPushButton(QStringLiteral("Choose"), this);
    DialogParts::UseSmallFont(m_none);
    DialogParts::UseSmallFont(m_choose);
    buttons->addWidget(m_none);
    buttons->addWidget(m_choose);
    layout->addLayout(buttons);
    m_listsLabel = new QLabel(QStringLiteral("Lists to export:"), this);
    layout->addWidget(m_listsLabel);

    auto* lists = new QGridLayout();
    lists->setContentsMargins(12, 0, 0, 0);
    const QStringList captions = {QStringLiteral("Clients"), TermCaptions::WithProjectWord(QStringLiteral("Projects")),
                                  QStringLiteral("Billing categories"), QStringLiteral("Markups")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = boundBox(this, captions.at(i), kListBoxes[i]);
        // Qt calls slots in the order they were connected, and boundBox connected the store first,
        // so the setting is already saved when Updated goes out.
        connect(box, &QCheckBox::toggled, this, [this] { emit Updated(); });
        m_lists.append(box);
        // Two boxes to a row: index 2 gives row 1, column 0, and index 3 gives row 1, column 1.
        lists->addWidget(box, i / 2, i % 2);
    }
    m_noRates = boundBox(this, QStringLiteral("No rates"), Prefs::kObscureRates);
    DialogParts::UseSmallFont(m_noRates);
    // Under "Billing categories", whose rates it hides.
    auto* noRatesRow = new QHBoxLayout();
    noRatesRow->setContentsMargins(20, 0, 0, 0);
    noRatesRow->addWidget(m_noRates);
    // Row 2 is the first one free after the four boxes, and column 0 is that of "Billing
    // categories".
    lists->addLayout(noRatesRow, 2, 0);
    layout->addLayout(lists);
    // With this setting on, ListExport::ListText puts the lock line at the head of the file.
    m_lock = boundBox(this, QStringLiteral("Prevent user changes"), Prefs::kListExportLock);
    m_lock->setToolTip(QStringLiteral("Prevents Quillmark 8.0.3 and higher users from creating, editing or deleting "
                                      "entries for imported list types"));
    m_hidden = boundBox(this, QStringLiteral("Include hidden listings"), Prefs::kListExportHidden);
    layout->addWidget(m_lock);
    layout->addWidget(m_hidden);
    layout->addStretch();

    // A stored folder on a volume not mounted shows blank and stays stored.
    m_folder->init(kFolder);
    // Set on the display alone. HandleFolderChoice would also store the blank and so lose a folder
    // that is merely out of reach.
    m_folder->SetFile(StoredLocations::GetFileAlias(Prefs::kExportFolder));

    connect(m_none, &QPushButton::clicked, this, [this] { HandleFolderChoice(QString()); });
    connect(m_choose, &QPushButton::clicked, this, [this] {
        TrailHandler("ListExportPrefsCC.ChooseBtn.Action", [&] {
            // Cancel keeps the folder there was; None is the way to clear it.
            const QString folder = Utilities::CurrentFileChooser().ChooseFolder(QString());
            if (!folder.isEmpty())
                HandleFolderChoice(folder);
        });
    });
    connect(m_folder, &FilePathContainer::HandleFileDrop, this,
            [this](const QString& folder) { HandleFolderChoice(folder); });
}

QLabel* ListExportPrefsCC::st(int index) const
{
    // An index other than 0 or 1 gives a null pointer.
    return index == 0 ? m_listsLabel : index == 1 ? m_saveLabel : nullptr;
}

// value() gives a null pointer for an index outside 0 to 3, so a caller that counts must keep
// within the range.
QCheckBox* ListExportPrefsCC::ListExportCB(int index) const { return m_lists.value(index); }

// The display and the setting both take the folder before Updated is sent; ListExportOptionsDlg
// reads the display in answer to it and would otherwise judge OK by the old folder.
void ListExportPrefsCC::HandleFolderChoice(const QString& folder)
{
    m_folder->SetFile(folder);
    StoredLocations::SetFileAlias(folder, Prefs::kExportFolder);
    emit Updated();
}

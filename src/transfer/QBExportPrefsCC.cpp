#include "transfer/QBExportPrefsCC.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/QBListFile.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kQBIIFType = QStringLiteral("QuickBooks IIF");

} // namespace

QBExportPrefsCC::QBExportPrefsCC(QWidget* parent) : ExportPrefsClass(parent)
{
    setObjectName(QStringLiteral("QBExportPrefsCC"));
    setMinimumSize(305, 150);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    m_label = new QLabel(QStringLiteral("QuickBooks timer list file:"), this);
    m_path = new FilePathContainer(this);
    m_path->setObjectName(QStringLiteral("fPath"));
    m_path->setMinimumSize(265, 50);
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    m_none = new QPushButton(QStringLiteral("None"), this);
    for (QPushButton* button : {m_none, m_browse}) {
        DialogParts::UseSmallFont(button, true);
        button->setMinimumWidth(70);
        button->setAutoDefault(false);
    }
    layout->addWidget(m_label, 0, 0, 1, 3);
    layout->addWidget(m_path, 1, 0, 1, 3);
    layout->addWidget(m_none, 2, 1);
    layout->addWidget(m_browse, 2, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);
    setTabOrder(m_browse, m_none);

    connect(m_path, &FilePathContainer::HandleFileDrop, this, [this](const QString& item) {
        TrailHandler("QBExportPrefsCC.fPath_HandleFileDrop", [&] {
            if (item.endsWith(QLatin1String(".iif"), Qt::CaseInsensitive))
                SetFile(item);
        });
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        TrailHandler("QBExportPrefsCC.BrowseBtn_Action", [&] {
            const QString chosen = Utilities::CurrentFileChooser().OpenFile(
                AppFileTypes::NameFilters(kQBIIFType), QStringLiteral("Locate QuickBooks IIF list file."));
            if (!chosen.isEmpty())
                SetFile(chosen);
        });
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        TrailHandler("QBExportPrefsCC.NoneBtn_Action", [&] { SetFile(QString()); });
    });

    TrailHandler("QBExportPrefsCC.fPath_Open", [&] {
        m_path->init(kQBIIFType);
        // The stored path shows even when the file then fails its test, so
        // the user sees which file was refused.
        const QString stored = StoredLocations::GetFileAlias(Prefs::kQuickBooksTimerList);
        if (!stored.isEmpty())
            m_path->SetFile(stored);
        SetFile(stored);
    });
}

bool QBExportPrefsCC::CheckForTimerFile(const QString& item)
{
    return Trail("QBExportPrefsCC.CheckForTimerFile", [&] {
        switch (QBListFile::StartsAsTimerList(item)) {
        case QBListFile::Check::Ok:
            return true;
        case QBListFile::Check::Unreadable:
            Globals::MyAlert(QStringLiteral("Can't read the file you chose."));
            return false;
        default:
            Globals::MyAlert(QStringLiteral("Please select a \"Timer List\" file."), true);
            return false;
        }
    });
}

void QBExportPrefsCC::SetFile(const QString& item)
{
    Trail("QBExportPrefsCC.SetFile", [&] {
        const QFileInfo info(item);
        if (!item.isEmpty() && info.exists() && !info.isDir()) {
            if (!CheckForTimerFile(item))
                return;
            m_file = item;
        } else {
            m_file.clear();
        }
        m_path->SetFile(m_file);
        // The item given is stored, even a missing one: a file on a volume
        // that comes back later is found again.
        StoredLocations::SetFileAlias(item, Prefs::kQuickBooksTimerList);
        SetResult(item.isEmpty() ? QVariant() : QVariant(item));
        NotifyAll();
    });
}

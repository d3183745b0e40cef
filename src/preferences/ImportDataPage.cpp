#include "preferences/ImportDataPage.h"

#include "core/PrefsIndex.h"
#include "preferences/PrefBinding.h"
#include "ui/SelfAdjustingCheckBox.h"

#include <QCheckBox>
#include <QVBoxLayout>

ImportDataPage::ImportDataPage(QWidget* parent) : PrefsPage(2, parent)
{
    m_onLaunch = new QCheckBox(QStringLiteral("Import data on launch"), this);
    m_onLaunch->setObjectName(QStringLiteral("ImportOnLaunchChk"));
    m_trash = new SelfAdjustingCheckBox(this);
    m_trash->setObjectName(QStringLiteral("TrashCheck"));
    m_trash->SetCaption(QStringLiteral("Move source files to Trash"));
    m_export = new QCheckBox(QStringLiteral("Export data immediately after import"), this);
    m_export->setObjectName(QStringLiteral("ImmediateExportCB"));
    m_skip = new QCheckBox(QStringLiteral("Skip duplicates"), this);
    m_skip->setObjectName(QStringLiteral("SkipDuplicatesCB"));
    m_log = new QCheckBox(QStringLiteral("Show log after import"), this);
    m_log->setObjectName(QStringLiteral("ShowLogChk"));

    // One column, 32 points from box to box.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 8);
    layout->setSpacing(12);
    for (QCheckBox* box : {m_onLaunch, static_cast<QCheckBox*>(m_trash), m_export, m_skip, m_log}) {
        box->setMinimumHeight(20);
        layout->addWidget(box, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);

    PrefBinding::Check(m_onLaunch, Prefs::kImportOnLaunch);
    PrefBinding::Check(m_trash, Prefs::kMoveImportedToTrash);
    PrefBinding::Check(m_export, Prefs::kExportAfterImport);
    PrefBinding::Check(m_skip, Prefs::kSkipDuplicates);
    PrefBinding::Check(m_log, Prefs::kShowImportLog);
}

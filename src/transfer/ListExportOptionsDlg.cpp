/*
 * Asks which lists to export and where, in a modal window around one ListExportPrefsCC panel. The
 * panel reports changes through Updated, and CheckOKBtn then reads its boxes and folder again to
 * switch OK on or off. Pressing OK sets m_result before accept() ends the exec() in Run, and init
 * hands that value to its caller.
 */
#include "transfer/ListExportOptionsDlg.h"

#include "app/App.h"
#include "core/Trail.h"
#include "transfer/ListExportPrefsCC.h"
#include "ui/FilePathContainer.h"
#include "ui/HelpButton.h"
#include "ui/OKCancelCC.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Must not exceed the number of list boxes in the panel: ListExportCB gives a null pointer beyond
// them, and CheckOKBtn uses the pointer untested.
constexpr int kListBoxCount = 4;

} // namespace

ListExportOptionsDlg::ListExportOptionsDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    setObjectName(QStringLiteral("ListExportOptionsDlg"));
    setWindowTitle(QStringLiteral("List Export"));
    setMinimumSize(305, 422);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_panel = new ListExportPrefsCC(this);
    layout->addWidget(m_panel);
    m_help = new HelpButton(this);
    m_btns = new OKCancelCC(this);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(12, 0, 0, 0);
    bottom->addWidget(m_help, 0, Qt::AlignVCenter);
    bottom->addWidget(m_btns, 1);
    layout->addLayout(bottom);

    connect(m_panel, &ListExportPrefsCC::Updated, this, [this] { CheckOKBtn(); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        m_result = true;
        accept();
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });
    // The topic is looked up once, as the dialog is made.
    const App* app = App::Current();
    m_help->HelpID = app ? app->GetHelpID(QStringLiteral("Exporting lists for Quillmark users")) : QString();
    CheckOKBtn();
}

bool ListExportOptionsDlg::init()
{
    return Trail("ListExportOptionsDlg.init", [] {
        ListExportOptionsDlg dialog;
        return dialog.Run();
    });
}

bool ListExportOptionsDlg::Run()
{
    CheckOKBtn();
    // The return value of exec() is not needed, as m_result stays false unless OK was pressed.
    exec();
    return m_result;
}

bool ListExportOptionsDlg::OKEnabled() const { return m_btns->OKBtn()->isEnabled(); }

void ListExportOptionsDlg::CheckOKBtn()
{
    bool listChosen = false;
    for (int i = 0; i < kListBoxCount; ++i)
        listChosen = listChosen || m_panel->ListExportCB(i)->isChecked();
    // The folder is read from the display, not from the settings, so a stored folder that shows
    // blank keeps OK off.
    m_btns->EnableOKBtn(listChosen && !m_panel->ExportFolder()->file().isEmpty());
}

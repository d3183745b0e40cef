#include "transfer/ListImportOptionsDlg.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/ListImportPrefsCC.h"
#include "ui/HelpButton.h"
#include "ui/OKCancelCC.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kListBoxCount = 5;

} // namespace

ListImportOptionsDlg::ListImportOptionsDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    setObjectName(QStringLiteral("ListImportOptionsDlg"));
    WindowPlacement::Keep(*this, Prefs::kListImportDlgLeft, Prefs::kListImportDlgTop);
    setWindowTitle(QStringLiteral("List Import Options"));
    setMinimumSize(306, 389);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The bar and help exist before the panel, which reports its first
    // location while it is built.
    m_btns = new OKCancelCC(this);
    m_help = new HelpButton(this);
    m_panel = new ListImportPrefsCC(this);
    layout->addWidget(m_panel);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(12, 0, 0, 0);
    bottom->addWidget(m_help, 0, Qt::AlignVCenter);
    bottom->addWidget(m_btns, 1);
    layout->addLayout(bottom);
    connect(m_panel, &ListImportPrefsCC::CheckBoxChanged, this,
            [this] { Trail("ListImportOptionsDlg.OptionPanel.CheckBoxChanged", [&] { CheckOKBtn(); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("ListImportOptionsDlg.btns.HandleOKPress", [&] {
            if (Prefs::BytePrefs(Prefs::kListImportSourceKind) == ListImportPrefsCC::kMYOBFiles)
                Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
            m_result = true;
            accept();
        });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });
    connect(m_help, &HelpButton::Open, this, [this] {
        const App* app = App::Current();
        m_help->HelpID = app ? app->GetHelpID(QStringLiteral("Importing listings")) : QString();
    });
    CheckOKBtn();
}

bool ListImportOptionsDlg::init()
{
    return Trail("ListImportOptionsDlg.init", [] {
        ListImportOptionsDlg dialog;
        return dialog.Run();
    });
}

bool ListImportOptionsDlg::Run()
{
    CheckOKBtn();
    exec();
    return m_result;
}

bool ListImportOptionsDlg::OKEnabled() const { return m_btns->OKBtn()->isEnabled(); }

void ListImportOptionsDlg::CheckOKBtn()
{
    bool listChosen = false;
    for (int i = 0; i < kListBoxCount; ++i)
        listChosen = listChosen || m_panel->ImportListItemCB(i)->isChecked();
    m_btns->EnableOKBtn(listChosen &&
                        ListImportPrefsCC::LocationFits(StoredLocations::GetFileAlias(Prefs::kListImportSource)));
}


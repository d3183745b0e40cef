/*
 * Lets the user choose the export format, shows the option panel of that format and enables OK
 * according to what the format needs. init runs one dialog from creation to deletion and returns
 * whether OK was pressed. The chosen format and the LEDES firm id go into the preferences as they
 * change, not when OK is pressed, and the OK rule reads the id from there. The LEDES and
 * QuickBooks panels report changes through notifications, which HandleNotification tells apart by
 * their route and turns into a new state of the OK button.
 */
#include "transfer/DataExportOptionsDlg.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/DataExport.h"
#include "ui/OKCancelCC.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kLEDESRoute = QStringLiteral("LEDESExport");
const QString kQBRoute = QStringLiteral("QBExport");

// The QPointer turns null by itself if the dialog is deleted elsewhere, so Instance then builds a
// new one instead of returning a dead one.
QPointer<DataExportOptionsDlg>& liveDialog()
{
    static QPointer<DataExportOptionsDlg> dialog;
    return dialog;
}

} // namespace

DataExportOptionsDlg::DataExportOptionsDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    setObjectName(QStringLiteral("DataExportOptionsDlg"));
    WindowPlacement::Keep(*this, Prefs::kDataExportDlgLeft, Prefs::kDataExportDlgTop);
    setWindowTitle(QStringLiteral("Data Export Options"));
    HelpLink::SetWindowTopic(this, QStringLiteral("Exporting time data"));
    setMinimumSize(309, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(20);
    auto* typeRow = new QHBoxLayout();
    typeRow->setContentsMargins(26, 0, 20, 0);
    m_caption = new QLabel(QStringLiteral("Export as:"), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("SaveAsPM"));
    m_type->setMinimumWidth(192);
    m_caption->setBuddy(m_type);
    typeRow->addWidget(m_caption);
    typeRow->addWidget(m_type, 1);
    layout->addLayout(typeRow);
    m_panelArea = new QVBoxLayout();
    m_panelArea->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_panelArea);
    layout->addStretch(1);
    m_btns = new OKCancelCC(this);
    layout->addWidget(m_btns);

    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("DataExportOptionsDlg.btns.HandleOKPress", [&] {
            // Run returns this flag and ignores the result of exec(), so it has to be set before
            // accept() ends the event loop there.
            m_result = true;
            accept();
        });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });

    // The order must match DataExport::Format, because the index is stored and switched on as the
    // format code: "LEDES" stands at index 1, which is kLEDES.
    m_type->addItems({QStringLiteral("Tab-delimited text"), QStringLiteral("LEDES"),
                      QStringLiteral("QuickBooks for Windows Timer Import"), QStringLiteral("MYOB Import")});
    // This is a reference to the preference itself, so the correction below is stored too: with
    // four formats, a value of 4 or -1 becomes 0.
    int& stored = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
    if (stored < 0 || stored >= m_type->count())
        stored = DataExport::kTabDelimited;
    {
        const QSignalBlocker quiet(m_type);
        m_type->setCurrentIndex(stored);
    }
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        TrailHandler("DataExportOptionsDlg.SaveAsPM.Change", [&] { HandleExportTypeChange(index); });
    });
    // The first panel needs this direct call: the index was set before the signal was connected,
    // and a stored 0 would change nothing anyway, as a filled combo box already stands at 0.
    TrailHandler("DataExportOptionsDlg.SaveAsPM.Open", [&] { HandleExportTypeChange(stored); });
    EnableOKBtn();
}

DataExportOptionsDlg::~DataExportOptionsDlg()
{
    // The panels outlive nothing of ours: they go with the dialog, but the
    // notifications naming it go first.
    if (m_ledes)
        m_ledes->RemoveNotifier(this);
    if (m_qb)
        m_qb->RemoveNotifier(this);
}

DataExportOptionsDlg& DataExportOptionsDlg::Instance()
{
    QPointer<DataExportOptionsDlg>& dialog = liveDialog();
    if (!dialog)
        dialog = new DataExportOptionsDlg();
    return *dialog;
}

bool DataExportOptionsDlg::init()
{
    return Trail("DataExportOptionsDlg.init", [] {
        DataExportOptionsDlg& dialog = Instance();
        const bool ok = dialog.Run();
        // A closed dialog is done with: the next export opens a fresh one.
        liveDialog() = nullptr;
        // Deletion waits for the event loop, so events still under way can finish with the dialog.
        // The live pointer is cleared first, or a call to Instance in between would get the dialog
        // that is about to go.
        dialog.deleteLater();
        return ok;
    });
}

bool DataExportOptionsDlg::Run()
{
    EnableOKBtn();
    exec();
    return m_result;
}

QPushButton* DataExportOptionsDlg::OKButton() const { return m_btns->OKBtn(); }

// Replaces the panel and sets OK for the new format. The type must be the pop-up's current index,
// since EnableOKBtn judges by the pop-up and not by this argument.
void DataExportOptionsDlg::HandleExportTypeChange(int type)
{
    Trail("DataExportOptionsDlg.HandleExportTypeChange", [&] {
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = type;
        if (m_panel) {
            // The old panel lives on until its deferred deletion, so it is silenced and hidden
            // now; a late notification from it could otherwise set OK by the rule of a format no
            // longer chosen. The cast gives null for a panel that is no ExportPrefsClass.
            if (auto* notifier = qobject_cast<ExportPrefsClass*>(m_panel.data()))
                notifier->RemoveNotifier(this);
            m_panel->hide();
            m_panelArea->removeWidget(m_panel);
            m_panel->deleteLater();
            m_panel = nullptr;
        }
        switch (type) {
        case DataExport::kTabDelimited:
            m_tab = new TabDelimPrefsCC(this);
            m_panel = m_tab.data();
            m_panelArea->addWidget(m_panel);
            m_btns->EnableOKBtn(true);
            break;
        case DataExport::kLEDES:
            // The panel tells the dialog of the id the dialog fills in, so
            // the OK rule follows from the start.
            m_ledes = new LEDESExportPrefsCC(this);
            m_ledes->AddNotifier(std::make_shared<Notification>(this, kLEDESRoute));
            m_panel = m_ledes.data();
            m_panelArea->addWidget(m_panel);
            m_ledes->FirmIDEF()->setText(Prefs::StringPrefs(Prefs::kLedesFirmId));
            // Asked for directly as well, so that OK is right even if setting the text sends no
            // notification.
            EnableOKBtn();
            break;
        case DataExport::kQuickBooks:
            // The panel reads its stored list file while it is built, before
            // the dialog listens; the OK rule reads that file itself.
            m_qb = new QBExportPrefsCC(this);
            m_panel = m_qb.data();
            m_panelArea->addWidget(m_panel);
            m_qb->AddNotifier(std::make_shared<Notification>(this, kQBRoute));
            EnableOKBtn();
            break;
        case DataExport::kAccountEdge:
            m_myob = new MYOBExportPrefsCC(this);
            m_panel = m_myob.data();
            m_panelArea->addWidget(m_panel);
            m_btns->EnableOKBtn(true);
            break;
        default:
            break;
        }
    });
}

void DataExportOptionsDlg::HandleNotification(Notification& n)
{
    Trail("DataExportOptionsDlg.HandleNotification", [&] {
        if (n.RouteTo.compare(kLEDESRoute, Qt::CaseInsensitive) == 0) {
            const QString text = n.result.toString();
            // The key marker arrives in the same field as the id's text, so it is tested first;
            // otherwise it would be stored as the firm id.
            if (text.compare(LEDESExportPrefsCC::kKeyDown, Qt::CaseInsensitive) == 0) {
                // Pressing a disabled OK does nothing, as a click would.
                OKButton()->click();
                return;
            }
            // Stored before the OK rule runs, because that rule reads the preference and not the
            // edit field.
            Prefs::StringPrefs(Prefs::kLedesFirmId) = text;
            EnableOKBtn();
        } else if (n.RouteTo.compare(kQBRoute, Qt::CaseInsensitive) == 0) {
            // Cleared: no value. No test for a folder here; the OK rule has
            // one when the dialog opens.
            const QString file = n.result.toString();
            m_btns->EnableOKBtn(!file.isEmpty() && QFileInfo::exists(file));
        }
    });
}

QString DataExportOptionsDlg::QBListFile() const { return m_qb ? m_qb->File() : QString(); }

void DataExportOptionsDlg::EnableOKBtn()
{
    Trail("DataExportOptionsDlg.EnableOKBtn", [&] {
        switch (m_type->currentIndex()) {
        case DataExport::kLEDES:
            // Every LEDES file carries the firm id; blanks are no id.
            m_btns->EnableOKBtn(!Prefs::StringPrefs(Prefs::kLedesFirmId).trimmed().isEmpty());
            break;
        case DataExport::kQuickBooks: {
            const QFileInfo list(QBListFile());
            // A folder passes exists() as well, so it is ruled out separately; without a panel the
            // path is empty and OK stays disabled.
            m_btns->EnableOKBtn(m_qb && !list.filePath().isEmpty() && list.exists() && !list.isDir());
            break;
        }
        default:
            m_btns->EnableOKBtn(true);
            break;
        }
    });
}


/*
 * Runs the modal project editor: init opens it, waits until it closes and returns the finished
 * project, or null when the edits were dropped. The window holds controls and alerts, while m_form
 * decides what they show and accept. Text changes in the name, job number and rate lead to
 * CheckFields, which enables OK. OK has m_form build m_result and starts a short timer; the timer
 * closes the window, and done() either lets it go or keeps it open with an alert. m_result and
 * m_timedClose carry the outcome between these steps, and a close the timer did not start discards
 * the result.
 */
#include "lists/ProjEditWin.h"

#include "app/App.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/ProjectListing.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/ShowHelpBtn.h"
#include "ui/SpellCheckIconBB.h"
#include "ui/SpellCheckWin.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

// These texts are both the menu's rows and what ChooseBtn_Action compares the chosen row with, so
// both places must use the same constants.
const QString ProjEditWin::kChooseDocument = QStringLiteral("Choose Document/Application");
const QString ProjEditWin::kChooseFolder = QStringLiteral("Choose Folder");

namespace {

constexpr int kCloseDelayMs = 100;

// The term the preferences give a field, or its own caption when none.
QString captionOr(const QString& term, const char* own)
{
    // A term of blanks alone counts as none; any other is returned as it stands, untrimmed.
    return term.trimmed().isEmpty() ? QString::fromLatin1(own) : term;
}

// The tabs, in order.
enum Tab { kProjectTab = 0, kDescriptionTab = 1, kLauncherTab = 2 };

} // namespace

ProjEditWin::ProjEditWin(const ProjectListing* listing, int clientID, const QString& name, QWidget* parent)
    : WinCheckWin(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_form(listing, clientID, name)
{
    Trail("ProjEditWin.init", [&] {
        // The controls must exist before fill() writes to them, and fill() must settle the visible
        // rows before the window is placed, because they decide its size.
        buildControls();
        setWindowTitle(ProjEditForm::Title());
        fill();
        // The editor opens where the last one closed (the first one over the
        // window it is opened from), with the focus in the first empty field.
        DialogParts::PlaceEditor(this, Prefs::ShortPrefs(Prefs::kProjectEditorLeft),
                                 Prefs::ShortPrefs(Prefs::kProjectEditorTop), 100);
        // The candidates stand in the order of the rows on the tab, so the PO number (m_ef[3])
        // comes before the custom field (m_ef[2]). A read-only job number is passed over even when
        // empty, since nothing can be typed there.
        DialogParts::FocusFirstEmpty({{m_ef[0], m_ef[0]->Text().isEmpty()},
                                      {m_ef[1], m_ef[1]->Text().isEmpty() && !m_ef[1]->isReadOnly()},
                                      {m_rateFld, m_rateFld->Text().isEmpty()},
                                      {m_est, m_est->Text().isEmpty()},
                                      {m_ef[3], m_ef[3]->Text().isEmpty()},
                                      {m_ef[2], m_ef[2]->Text().isEmpty()}});
    });
}

ProjEditWin::~ProjEditWin() = default;

void ProjEditWin::buildControls()
{
    m_tp = new QTabWidget(this);
    // A larger font widens the window rather than scrolling the tabs.
    m_tp->tabBar()->setUsesScrollButtons(false);

    // --- The project tab: a label above each field ---
    auto* projectPage = new QWidget;
    m_pageBody[kProjectTab] = projectPage;
    // The labels start without a parent; the layouts that take them give them one. m_st[6] goes
    // into no layout and is therefore parented by hand further down.
    for (int i = 0; i < 10; ++i)
        m_st[i] = new QLabel;
    // The position in this list is the label's index in m_st, not its place on the tab. Captions 4
    // and 7 are only starting texts: SetWinHeightToFields sets them again from the preferences.
    const char* captions[] = {"Project name:", "Job number:", "Billing rate:", "Estimate amount:", "Custom prompt:",
                              "Client:", "Project description:", "PO number:",
                              "File to launch when starting timer for this project", "Description"};
    for (int i = 0; i < 10; ++i)
        m_st[i]->setText(ProjEditForm::LabelText(QString::fromLatin1(captions[i]), i == 0 ? 1 : 0));
    // The indexes are fixed by use: 0 is the name, 1 the job number, 2 the custom field and 3 the
    // PO number. fill(), Fields(), the typing checks and the drops all rely on them.
    for (int i = 0; i < 4; ++i) {
        m_ef[i] = new SelectAllEditField(nullptr, false);
        m_ef[i]->setObjectName(QStringLiteral("ef%1").arg(i));
    }
    m_rateFld = new NumsOnlyEditField(nullptr, false);
    m_rateFld->setObjectName(QStringLiteral("rateFld"));
    m_est = new NumsOnlyEditField(nullptr, false);
    m_est->setObjectName(QStringLiteral("est"));
    m_ef[1]->SetLimit(ProjEditForm::kJobNumberLimit);
    m_clientST = new QLabel;
    // Measured in characters of the current font, so the fields grow with it.
    const int fieldWidth = fontMetrics().averageCharWidth() * 44;
    for (SelectAllEditField* field : {m_ef[0], m_ef[1], m_ef[2], m_ef[3], static_cast<SelectAllEditField*>(m_rateFld),
                                      static_cast<SelectAllEditField*>(m_est)})
        field->setMinimumWidth(fieldWidth);

    auto* project = new QVBoxLayout(projectPage);
    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(m_st[5]);
    clientRow->addWidget(m_clientST, 1);
    project->addLayout(clientRow);
    project->addSpacing(6);
    // This table sets the order of the rows on screen and pairs each label with its field;
    // SetWinHeightToFields must show or hide the same pairs.
    const std::pair<QLabel*, QWidget*> rows[] = {{m_st[0], m_ef[0]}, {m_st[1], m_ef[1]}, {m_st[2], m_rateFld},
                                                 {m_st[3], m_est},   {m_st[7], m_ef[3]}, {m_st[4], m_ef[2]}};
    for (const auto& [label, field] : rows) {
        // Each caption's Alt letter takes the focus to its field, whatever
        // term the preferences give it.
        label->setBuddy(field);
        project->addWidget(label);
        project->addWidget(field);
        project->addSpacing(6);
    }
    project->addStretch(1);

    // --- The description tab ---
    auto* descriptionPage = new QWidget;
    m_pageBody[kDescriptionTab] = descriptionPage;
    m_descFld = new NoteEditField(nullptr, true);
    m_descFld->setObjectName(QStringLiteral("descFld"));
    m_descFld->SetStyled(true);
    m_descFld->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    m_spellCheckButton = new SpellCheckIconBB;
    m_spellCheckButton->setToolTip(QStringLiteral("Click to check spelling of this description text"));
    // Without this a click would take the focus out of the description being checked.
    m_spellCheckButton->setFocusPolicy(Qt::NoFocus);
    // Its place lies behind the description field: never seen.
    m_st[6]->setParent(descriptionPage);
    m_st[6]->hide();
    auto* description = new QVBoxLayout(descriptionPage);
    description->addWidget(m_st[9]);
    description->addWidget(m_descFld, 1);
    auto* spellRow = new QHBoxLayout;
    spellRow->addStretch(1);
    spellRow->addWidget(m_spellCheckButton);
    description->addLayout(spellRow);

    // --- The launcher tab ---
    auto* launcherPage = new QWidget;
    m_pageBody[kLauncherTab] = launcherPage;
    m_st[8]->setWordWrap(true);
    m_launcherPath = new FilePathContainer;
    m_launcherPath->init(QStringLiteral("Any"));
    m_chooseBtn = new QToolButton;
    m_chooseBtn->setText(QStringLiteral("Choose"));
    // The button has no action of its own: pressing it opens the menu at once.
    m_chooseBtn->setPopupMode(QToolButton::InstantPopup);
    m_chooseBtn->setFocusPolicy(Qt::NoFocus);
    // setMenu does not take ownership, so the menu is made a child of the button to be deleted
    // with it.
    auto* chooseMenu = new QMenu(m_chooseBtn);
    m_chooseBtn->setMenu(chooseMenu);
    m_noLauncherBtn = new QPushButton(QStringLiteral("None"));
    m_noLauncherBtn->setFocusPolicy(Qt::NoFocus);
    // In a dialog a push button is an auto-default button unless told otherwise, and Enter in a
    // field could then press None and clear the launch item.
    m_noLauncherBtn->setAutoDefault(false);
    auto* launcher = new QVBoxLayout(launcherPage);
    launcher->addWidget(m_st[8]);
    launcher->addWidget(m_launcherPath);
    auto* launcherButtons = new QHBoxLayout;
    launcherButtons->addStretch(1);
    launcherButtons->addWidget(m_noLauncherBtn);
    launcherButtons->addWidget(m_chooseBtn);
    launcher->addLayout(launcherButtons);
    launcher->addStretch(1);

    // Each tab's controls lie on a body inside the tab's page, so that the
    // bodies of the other tabs can be hidden and count for no height.
    const QString tabNames[] = {Globals::ProjStr(1), QStringLiteral("Description"), QStringLiteral("Launcher")};
    for (int tab = 0; tab < 3; ++tab) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(m_pageBody[tab]);
        m_tp->addTab(page, tabNames[tab]);
    }

    // --- The bottom bar ---
    m_btns = new OKCancelCC;
    m_helpBtn = new ShowHelpBtn;
    m_helpBtn->hide();
    // The button stays hidden; the help key opens the topic.
    HelpLink::SetWindowTopic(this, QStringLiteral("About project listings"));
    if (App* app = App::Current())
        m_helpBtn->HelpID = app->GetHelpID(QStringLiteral("About project listings"));
    // Single-shot, so one OK or Cancel leads to one attempt to close.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(kCloseDelayMs);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_helpBtn);
    bottom->addWidget(m_btns, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tp, 1);
    layout->addLayout(bottom);
    // The user does not resize the editor: it takes the height its shown
    // rows and its current tab need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // --- Handlers ---
    for (int i = 0; i < 4; ++i) {
        SelectAllEditField* field = m_ef[i];
        // The index is captured by value because the loop variable is gone by the time the signal
        // arrives.
        connect(field, &UndoableEditfield::TextChange, this, [this, i] {
            TrailHandler("ProjEditWin.ef().TextChange", [&] { ef_TextChange(i); });
        });
        // Drops on these scrolling fields arrive at the viewport, not at the field, so the filter
        // has to sit there. Loss of focus arrives at the field itself, which is why the amount
        // fields below are filtered directly.
        field->viewport()->installEventFilter(this);
        // Only the name and the job number refuse characters while typing.
        if (i < 2)
            field->SetKeyDownHandler([this, field](QKeyEvent* event) { return refuseTyped(field, event); });
    }
    // The estimate has no such connection because OKEnabled does not look at it.
    connect(m_rateFld, &UndoableEditfield::TextChange, this, [this] { CheckFields(); });
    m_rateFld->installEventFilter(this);
    // Both the field and its viewport are switched off, so the rate takes no drops and eventFilter
    // need not list it.
    m_rateFld->setAcceptDrops(false);
    m_rateFld->viewport()->setAcceptDrops(false);
    m_est->installEventFilter(this);
    m_est->viewport()->installEventFilter(this);
    m_descFld->viewport()->installEventFilter(this);
    // Enter in the description presses OK instead. While OK is disabled click() does nothing, but
    // the key is still consumed, so no line break gets in.
    m_descFld->SetKeyDownHandler([this](QKeyEvent* event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        // Typing never breaks the description into lines.
        m_btns->OKBtn()->click();
        return true;
    });
    connect(m_spellCheckButton, &QToolButton::clicked, this, [this] {
        TrailHandler("ProjEditWin.SpellCheckButton.Action", [&] { CheckNoteSpelling(); });
    });
    connect(m_launcherPath, &FilePathContainer::HandleFileDrop, this, [this](const QString& item) {
        TrailHandler("ProjEditWin.LauncherPath.HandleFileDrop", [&] { ShowLaunchItem(item); });
    });
    connect(chooseMenu, &QMenu::aboutToShow, this, [chooseMenu] {
        TrailHandler("ProjEditWin.ChooseBtn.MouseDown", [&] {
            // Built anew at every press, so it always holds the two rows.
            chooseMenu->clear();
            for (const QString& row : {kChooseDocument, kChooseFolder})
                chooseMenu->addAction(row);
        });
    });
    connect(chooseMenu, &QMenu::triggered, this, [this](QAction* action) { ChooseBtn_Action(action->text()); });
    connect(m_noLauncherBtn, &QPushButton::clicked, this, [this] {
        TrailHandler("ProjEditWin.NoLauncherBtn.Action", [&] { ShowLaunchItem(QString()); });
    });
    // Connected only after the tabs were added: the first addTab already changes the current tab,
    // and tp_Change needs all three pages to exist. Its first run comes from fill() through
    // SetWinHeightToFields.
    connect(m_tp, &QTabWidget::currentChanged, this, [this](int tab) {
        TrailHandler("ProjEditWin.tp.Change", [&] { tp_Change(tab); });
    });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("ProjEditWin.btns.HandleOKPress", [&] { btns_HandleOKPress(); });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] {
        TrailHandler("ProjEditWin.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); });
    });
    connect(m_closeTimer, &QTimer::timeout, this, [this] { CloseTimer_Action(); });
    // One handler per tab key: it moves the tab and every later key goes
    // to the field as usual.
    const std::pair<QKeySequence, int> tabKeys[] = {{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                                                    {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1}};
    for (const auto& [keys, step] : tabKeys) {
        auto* shortcut = new QShortcut(keys, this);
        // The init-capture copies the step; a structured binding cannot be captured by name alone
        // in C++17.
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { switchTab(step); });
    }
}

void ProjEditWin::fill()
{
    Trail("ProjEditWin.init", [&] {
        m_clientST->setText(m_form.ClientName());
        const ProjEditFields fields = m_form.Load();
        m_ef[0]->SetText(fields.name);
        m_ef[1]->SetText(fields.jobNum);
        m_ef[2]->SetText(fields.custom);
        m_ef[3]->SetText(fields.poNum);
        m_rateFld->SetText(fields.rate);
        m_est->SetText(fields.estimate);
        m_descFld->SetText(fields.description);
        // This stops typing only; eventFilter tests isReadOnly() itself before it lets a drop
        // change the text.
        m_ef[1]->setReadOnly(m_form.Rows().jobNumberReadOnly);
        const QString launcher = m_form.LaunchItem();
        // An item that no longer exists is not shown, but m_form still holds its path. If the user
        // leaves it alone, MakeResult sees no change and keeps what is stored.
        if (!launcher.isEmpty() && QFileInfo::exists(launcher))
            m_launcherPath->SetFile(launcher);
        SetWinHeightToFields();
        m_descFld->initSpelling();
        // Run last, when the fields hold their opening texts, so that OK starts in the right
        // state.
        CheckFields();
    });
}

std::shared_ptr<ProjectListing> ProjEditWin::init(const ProjectListing* listing, int clientID, const QString& name,
                                                  bool flag)
{
    Q_UNUSED(flag)
    return Trail("ProjEditWin.init", [&]() -> std::shared_ptr<ProjectListing> {
        ProjEditWin editor(listing, clientID, name, DialogParts::OpeningWindow());
        // exec() returns only after done() has let the window go. The project is held by a
        // shared_ptr and so outlives this local editor.
        editor.exec();
        return editor.Result();
    });
}

// Hidden rows are read as well. They still hold what fill() put there, so with PO numbers switched
// off a stored PO number goes through MakeResult unchanged instead of being blanked.
ProjEditFields ProjEditWin::Fields() const
{
    ProjEditFields fields;
    fields.name = m_ef[0]->Text();
    fields.jobNum = m_ef[1]->Text();
    fields.custom = m_ef[2]->Text();
    fields.poNum = m_ef[3]->Text();
    fields.rate = m_rateFld->Text();
    fields.estimate = m_est->Text();
    fields.description = m_descFld->Text();
    return fields;
}

void ProjEditWin::SetWinHeightToFields()
{
    Trail("ProjEditWin.SetWinHeightToFields", [&] {
        const ProjEditRows rows = m_form.Rows();
        // The fields OK waits for are marked.
        DialogParts::MarkRequired(m_st[0], true);
        DialogParts::MarkRequired(m_st[1], rows.jobNumberRequired);
        DialogParts::MarkRequired(m_st[2], rows.rate);
        // A label and its field change together; hiding one alone would leave a caption without a
        // field or a field without a caption.
        m_st[1]->setVisible(rows.jobNumber);
        m_ef[1]->setVisible(rows.jobNumber);
        m_st[2]->setVisible(rows.rate);
        m_rateFld->setVisible(rows.rate);
        m_st[3]->setVisible(rows.estimate);
        m_est->setVisible(rows.estimate);
        // A term left empty in the preferences leaves the field its own
        // caption, never a field without one.
        m_st[7]->setText(captionOr(rows.poLabel, "PO number:"));
        m_st[7]->setVisible(rows.poNumber);
        m_ef[3]->setVisible(rows.poNumber);
        m_st[4]->setText(captionOr(rows.customLabel, "Custom prompt:"));
        m_st[4]->setVisible(rows.custom);
        m_ef[2]->setVisible(rows.custom);
        // Comes last because it works out the window's height, which depends on the rows just
        // shown or hidden.
        tp_Change(m_tp->currentIndex());
    });
}

void ProjEditWin::tp_Change(int tab)
{
    // Only the chosen tab counts for the window's height.
    for (int i = 0; i < 3; ++i) {
        // The body is hidden rather than the page, as the tab widget controls the pages'
        // visibility itself. The page's layout is then invalidated, or it would go on reporting
        // the size it had cached.
        m_pageBody[i]->setVisible(i == tab);
        m_tp->widget(i)->layout()->invalidate();
    }
    m_tp->updateGeometry();
    // Applies the new size at once instead of at the next layout pass; with the fixed-size
    // constraint this resizes the window.
    if (layout())
        layout()->activate();
    if (tab == kDescriptionTab)
        m_descFld->setFocus();
}

void ProjEditWin::switchTab(int step)
{
    TrailHandler("ProjEditWin.KeyDown", [&] {
        // The ends do not wrap: from the first tab a step of -1 gives -1, from the last a step of
        // 1 gives 3, and both are ignored.
        const int tab = m_tp->currentIndex() + step;
        if (tab >= 0 && tab < m_tp->count())
            m_tp->setCurrentIndex(tab);
    });
}

// True means the key is used up and the character never reaches the field. Keys that type no text,
// such as the arrows, are let through. A colon that gets in without being typed, for example by a
// drop, is dealt with in ef_TextChange.
bool ProjEditWin::refuseTyped(SelectAllEditField* field, const QKeyEvent* event) const
{
    if (!UndoableEditfield::TypesText(event))
        return false;
    const QString text = event->text();
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('/')))
        return false;
    field->Beep();
    return true;
}

void ProjEditWin::ef_TextChange(int index)
{
    SelectAllEditField* field = m_ef[index];
    // The colon separates client and project where the lists are printed, so a name or job number
    // may not contain one. Each becomes a blank: "Smith:Main" turns into "Smith Main".
    if (index < 2 && field->Text().contains(QLatin1Char(':'))) {
        Globals::MyAlert(QStringLiteral("Sorry, colon (\":\") characters are not allowed."), true);
        QString text = field->Text();
        text.replace(QLatin1Char(':'), QLatin1Char(' '));
        // The change this makes runs the checks.
        field->SetText(text);
        // SetText has already brought control back here with a text free of colons, which ends the
        // recursion and has run CheckFields.
        return;
    }
    CheckFields();
}

// A drop replaces the field's whole text instead of being inserted at the cursor. FieldModified is
// called before SetText in each case, while the field still holds the old text. The answer is true
// for a refused drop too, since the user has already been told by a beep or an alert.
bool ProjEditWin::dropInto(UndoableEditfield* field, const QString& text)
{
    if (field == m_est) {
        return TrailHandler("ProjEditWin:est:DropObject", [&] {
            if (!ProjEditForm::EstimateTakes(text)) {
                m_est->Beep();
                return true;
            }
            m_est->FieldModified(QStringLiteral("Drop Text"));
            m_est->SetText(text);
            return true;
        });
    }
    if (field == m_descFld) {
        return TrailHandler("ProjEditWin.descFld.DropObject", [&] {
            // The description has no length limit of its own, so the largest int is passed.
            // OneLineDrop then has no reason to answer nothing, which the unchecked *line below
            // depends on.
            const auto line = ProjEditForm::OneLineDrop(text, std::numeric_limits<int>::max());
            m_descFld->FieldModified(QStringLiteral("Drop Text"));
            m_descFld->SetText(*line);
            return true;
        });
    }
    return TrailHandler("ProjEditWin:ef:DropObject", [&] {
        auto line = ProjEditForm::OneLineDrop(text);
        // Too long a text is refused whole and the field keeps its content, whereas a job number
        // is only shortened: a drop of 300 characters changes nothing, one of 60 leaves its first
        // 50 in the job number.
        if (!line) {
            Globals::MyAlert(QStringLiteral("Entries are limited to 255 characters."), true);
            return true;
        }
        if (field == m_ef[1] && line->size() > ProjEditForm::kJobNumberLimit) {
            Globals::MyAlert(QStringLiteral("Job numbers are limited to 50 characters in length."), true);
            line->truncate(ProjEditForm::kJobNumberLimit);
        }
        field->FieldModified(QStringLiteral("Drop Text"));
        field->SetText(*line);
        return true;
    });
}

// Handles drops on the fields' viewports and the loss of focus of the two amount fields. A drop is
// consumed, a focus event is only observed and goes on to the base class.
bool ProjEditWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Drop) {

        auto* drop = static_cast<QDropEvent*>(event);
        for (UndoableEditfield* field : {static_cast<UndoableEditfield*>(m_ef[0]), static_cast<UndoableEditfield*>(m_ef[1]),
                                         static_cast<UndoableEditfield*>(m_ef[2]), static_cast<UndoableEditfield*>(m_ef[3]),
                                         static_cast<UndoableEditfield*>(m_est), static_cast<UndoableEditfield*>(m_descFld)}) {
            if (watched != field->viewport())
                continue;
            const QMimeData* mime = drop->mimeData();
            // A drag without text (a file alone) is not the fields' business.
            if (mime && mime->hasFormat(QStringLiteral("text/plain")) && !field->isReadOnly())
                dropInto(field, mime->text());
            // Accepted and consumed even when nothing was taken, so the field's own drop handling
            // does not insert the text a second time or into a read-only field.
            drop->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The rate is shown with two decimals; the estimate may stay empty and loses its decimals
        // when it is a whole amount.
        if (watched == m_rateFld)
            TrailHandler("ProjEditWin:rateFld:LostFocus", [&] { showAmount(m_rateFld, false, false); });
        else if (watched == m_est)
            TrailHandler("ProjEditWin:est:LostFocus", [&] { showAmount(m_est, true, true); });
    }
    return WinCheckWin::eventFilter(watched, event);
}

// Rewrites a typed amount in the form Load uses, so an estimate of 1500 is shown without decimals
// and one of 1500.5 with two.
void ProjEditWin::showAmount(NumsOnlyEditField* field, bool keepEmpty, bool whole)
{
    const QString text = field->Text().trimmed();
    if (keepEmpty && text.isEmpty())
        return;
    // A text that is no amount stays as typed, to be refused at OK.
    const std::optional<double> amount = ProjEditForm::ReadAmount(text);
    if (!amount)
        return;
    field->SetText(whole ? ProjEditForm::FormatWhole(*amount) : ProjEditForm::FormatAmount(*amount));
}

void ProjEditWin::ShowLaunchItem(const QString& item)
{
    Trail("ProjEditWin.ShowLaunchItem", [&] {
        // m_form decides first, so after a refusal both the item it holds and the one on display
        // are still the earlier ones.
        const QString problem = m_form.SetLaunchItem(item);
        if (!problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        if (item.isEmpty())
            m_launcherPath->SetFile(QString());
        else if (QFileInfo::exists(item))
            m_launcherPath->SetFile(item);
    });
}

void ProjEditWin::ChooseBtn_Action(const QString& row)
{
    TrailHandler("ProjEditWin.ChooseBtn.Action", [&] {
        FileChooser& chooser = Utilities::CurrentFileChooser();
        const QString item = row == kChooseDocument ? chooser.OpenFile({}, QStringLiteral("Document or application to launch"))
                                                    : chooser.ChooseFolder(QStringLiteral("Folder to launch"));
        // An empty answer means nothing was chosen. It must not be passed on, because
        // ShowLaunchItem takes an empty item as None and would clear the current one.
        if (!item.isEmpty())
            ShowLaunchItem(item);
    });
}

void ProjEditWin::CheckNoteSpelling()
{
    Trail("ProjEditWin.CheckNoteSpelling", [&] {
        if (m_descFld->Text().isEmpty()) {
            m_descFld->Beep();
            return;
        }
        const QString checked = SpellCheckWin::Shared()->Init(m_descFld);
        // Written back only when the check changed something, so an unchanged description is not
        // marked as modified.
        if (checked != m_descFld->Text()) {
            m_descFld->FieldModified(QStringLiteral("Spelling"));
            m_descFld->SetText(checked);
        }
    });
}

void ProjEditWin::CheckFields()
{
    Trail("ProjEditWin.CheckFields", [&] { m_btns->EnableOKBtn(m_form.OKEnabled(Fields())); });
}

// The amounts are checked before MakeResult, which would turn an unreadable one into 0. Missing
// and duplicate values are not checked here but in done(), when the window is about to close.
void ProjEditWin::btns_HandleOKPress()
{
    const ProjEditFields fields = Fields();
    if (const QString refusal = m_form.AmountProblem(fields); !refusal.isEmpty()) {
        Globals::MyAlert(refusal, true);
        return;
    }
    m_result = m_form.MakeResult(fields);
    TimedClose();
}

void ProjEditWin::btns_HandleCancelPress()
{
    // Without a result done() has nothing to check, so Cancel cannot be held up by a duplicate
    // name or job number.
    m_result.reset();
    TimedClose();
}

// The window closes after the button's handler has returned, not from within it. Starting a
// running timer restarts it, so a second press still gives one close; a Cancel within the 100 ms
// after OK clears the result first and wins.
void ProjEditWin::TimedClose()
{
    Trail("ProjEditWin.TimedClose", [&] { m_closeTimer->start(); });
}

void ProjEditWin::CloseTimer_Action()
{
    TrailHandler("ProjEditWin.CloseTimer.Action", [&] {
        m_closeTimer->stop();
        // The flag is up only while close() runs, which is when done() reads it. It must come down
        // again because a refused close leaves the window open, and a later Escape would otherwise
        // keep the result.
        m_timedClose = true;
        close();
        m_timedClose = false;
    });
}

// The dialog's ways of closing come together here, and the code passed in is ignored: whether
// m_result is set decides what is reported. Returning before the base class is called keeps the
// window open with its fields as typed.
void ProjEditWin::done(int result)
{
    Q_UNUSED(result)
    // Only the close that OK or Cancel armed keeps what OK built: the close
    // box, Escape and quitting discard the edits as Cancel does.
    if (!m_timedClose)
        m_result.reset();
    // True keeps the editor open. No result means the edits are being dropped, so there is nothing
    // to object to.
    const bool refused = TrailHandler("ProjEditWin.CancelClose", [&] {
        if (!m_result)
            return false;
        const QString problem = m_form.CloseProblem(*m_result);
        if (problem.isEmpty())
            return false;
        Globals::MyAlert(problem, true);
        return true;
    });
    if (refused)
        return;
    // Escape can close the window while the timer started by OK is still running; stopping it
    // prevents a second close afterwards.
    m_closeTimer->stop();
    TrailHandler("ProjEditWin.Close", [&] {
        // The place is read before the base class closes the window, and only on a close that goes
        // through, so a refused one leaves the preferences alone.
        Prefs::ShortPrefs(Prefs::kProjectEditorLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kProjectEditorTop) = WindowPlacement::KeptPlace(*this).y();
    });
    WinCheckWin::done(m_result ? QDialog::Accepted : QDialog::Rejected);
}

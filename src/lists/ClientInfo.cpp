#include "lists/ClientInfo.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/ListNames.h"
#include "data/MarkupItem.h"
#include "lists/AddrBookWin.h"
#include "lists/ClientAddressBook.h"
#include "ui/NoCREditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumberKeyFilter.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/ShowHelpBtn.h"
#include "ui/iCalCalendarPop.h"
#include "ui/DialogParts.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using F = ClientEditForm::Field;

namespace {

constexpr int kRateLabel = 12;
constexpr int kCalendarLabel = 13;
// The width the layout gives the long fields, in points.
constexpr int kFieldWidth = 334;
// A stored place of 0 means "never stored".
constexpr int kFirstPlace = 100;

// Pages that ask for the height of the page shown only, so the window is as
// tall as that page needs; the width stays that of the widest page.
class PageSizedTabs : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

    [[nodiscard]] QSize sizeHint() const override
    {
        return shownOnly(QTabWidget::sizeHint(), [](const QWidget* w) { return w->sizeHint(); });
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return shownOnly(QTabWidget::minimumSizeHint(), [](const QWidget* w) { return w->minimumSizeHint(); });
    }

private:
    template <typename Hint>
    QSize shownOnly(QSize all, Hint hint) const
    {
        const QWidget* shown = currentWidget();
        if (!shown)
            return all;
        int tallest = 0;
        for (int i = 0; i < count(); ++i)
            tallest = qMax(tallest, hint(widget(i)).height());
        all.setHeight(all.height() - tallest + hint(shown).height());
        return all;
    }
};

} // namespace

ClientInfo::ClientInfo(std::unique_ptr<ClientEditForm> form, QWidget* parent)
    : ModalTypeWindow(parent)
    , m_form(std::move(form))
    , m_btns(new OKCancelCC(this))
    , m_help(new ShowHelpBtn(this))
{
    setWindowTitle(m_form->Title());
    for (int i = 0; i < F::kFieldCount; ++i)
        m_fields.append(nullptr);
    for (int i = 0; i <= kCalendarLabel; ++i)
        m_labels.append(nullptr);
    if (App* app = App::Current())
        m_help->HelpID = app->GetHelpID(QStringLiteral("About client listings"));
    connect(m_btns, &OKCancelCC::HandleOKPress, this, &ClientInfo::accept);
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, &ClientInfo::reject);
    // One handler each for the page keys: the key is used up here, and the
    // next key goes wherever it would have gone.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(next, &QShortcut::activated, this, [this] { switchPage(1); });
    connect(previous, &QShortcut::activated, this, [this] { switchPage(-1); });
}

ClientInfo::ClientInfo(const ClientListing* listing, const QString& name, int tab, QWidget* parent)
    : ClientInfo(std::make_unique<ClientEditForm>(listing, name, ClientEditForm::Rows::FromPrefs()), parent)
{
    Trail("ClientInfo.Init", [&] { buildClient(tab); });
}

ClientInfo::ClientInfo(const MarkupItem* item, const QString& name, QWidget* parent)
    : ClientInfo(std::make_unique<ClientEditForm>(item, name), parent)
{
    Trail("ClientInfo.MarkupInit", [&] { buildMarkup(); });
}

ClientInfo::~ClientInfo() = default;

NoCREditField* ClientInfo::ef(int index) const
{
    return index >= 0 && index < m_fields.size() ? m_fields.at(index) : nullptr;
}

QLabel* ClientInfo::ST(int index) const
{
    return index >= 0 && index < m_labels.size() ? m_labels.at(index) : nullptr;
}

NoCREditField* ClientInfo::makeField(int index, const QString& label)
{
    auto* field = new NoCREditField(this, false);
    field->setObjectName(QStringLiteral("ef%1").arg(index));
    m_fields[index] = field;
    m_labels[index] = new QLabel(label, this);
    m_labels[index]->setBuddy(field);
    connect(field, &NoCREditField::TextChange, this, [this] {
        TrailHandler("ClientInfo.ef.TextChange", [&] { updateOK(); });
    });
    return field;
}

QWidget* ClientInfo::row(QLabel* label, QWidget* field)
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label->setParent(box);
    field->setParent(box);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

void ClientInfo::buildClient(int tab)
{
    const ClientEditForm::Rows& rows = m_form->ShownRows();
    m_tp = new PageSizedTabs(this);

    auto page = [this](const QString& title) {
        auto* widget = new QWidget(m_tp);
        auto* grid = new QGridLayout(widget);
        m_tp->addTab(widget, title);
        return grid;
    };
    auto place = [this](QGridLayout* grid, int at, int column, int span, int index, const QString& label) {
        NoCREditField* field = makeField(index, label);
        QWidget* box = row(m_labels[index], field);
        box->setParent(grid->parentWidget());
        grid->addWidget(box, at, column, 1, span);
        return box;
    };

    QGridLayout* company = page(QStringLiteral("Company"));
    place(company, 0, 0, 2, F::Name, m_form->NameLabel());
    ef(F::Name)->setMinimumWidth(kFieldWidth);
    place(company, 1, 0, 2, F::Code, m_form->CodeLabel())->setVisible(rows.code);
    m_rate = new NumsOnlyEditField(this, false);
    m_rate->setObjectName(QStringLiteral("RateFld"));
    m_rate->installEventFilter(this);
    m_labels[kRateLabel] = new QLabel(QStringLiteral("Billing rate:"), this);
    m_labels[kRateLabel]->setBuddy(m_rate);
    connect(m_rate, &NumsOnlyEditField::TextChange, this, [this] {
        TrailHandler("ClientInfo.RateFld.TextChange", [&] { updateOK(); });
    });
    QWidget* rateRow = row(m_labels[kRateLabel], m_rate);
    rateRow->setParent(company->parentWidget());
    rateRow->setVisible(rows.rate);
    company->addWidget(rateRow, 2, 0, 1, 2);
    m_calendar = new iCalCalendarPop(this);
    m_calendar->setObjectName(QStringLiteral("CalendarPop"));
    m_labels[kCalendarLabel] = new QLabel(QStringLiteral("iCal calendar for posting:"), this);
    m_labels[kCalendarLabel]->setBuddy(m_calendar);
    QWidget* calendarRow = row(m_labels[kCalendarLabel], m_calendar);
    calendarRow->setParent(company->parentWidget());
    calendarRow->setVisible(rows.calendar);
    company->addWidget(calendarRow, 3, 0, 1, 2);
    company->setRowStretch(4, 1);

    QGridLayout* contact = page(QStringLiteral("Contact"));
    place(contact, 0, 0, 2, F::Contact, QStringLiteral("Contact:"));
    place(contact, 1, 0, 2, F::Company, QStringLiteral("Company:"));
    place(contact, 2, 0, 2, F::Address1, QStringLiteral("Address 1:"));
    place(contact, 3, 0, 2, F::Address2, QStringLiteral("Address 2:"));
    place(contact, 4, 0, 1, F::City, QStringLiteral("City:"));
    place(contact, 4, 1, 1, F::State, QStringLiteral("State/Province:"));
    place(contact, 5, 0, 1, F::Zip, QStringLiteral("Zip/Postal code:"));
    place(contact, 5, 1, 1, F::Country, QStringLiteral("Country:"));
    contact->setRowStretch(6, 1);

    QGridLayout* reach = page(QStringLiteral("Phone/Email"));
    place(reach, 0, 0, 2, F::Telephone, QStringLiteral("Phone:"));
    place(reach, 1, 0, 2, F::Email, QStringLiteral("Email:"));
    reach->setRowStretch(2, 1);

    // The Address Book button's menu follows the contact field as it opens.
    m_addrBook = new QToolButton(this);
    m_addrBook->setText(QStringLiteral("Address Book"));
    m_addrBook->setToolTip(QStringLiteral("Take the client's address from the Address Book, or add it there"));
    m_addrBook->setPopupMode(QToolButton::InstantPopup);
    m_addrMenu = new QMenu(m_addrBook);
    m_getAction = m_addrMenu->addAction(QStringLiteral("Get address from Address Book"));
    m_addAction = m_addrMenu->addAction(QStringLiteral("Add address to Address Book"));
    m_addrBook->setMenu(m_addrMenu);
    connect(m_addrMenu, &QMenu::aboutToShow, this, [this] {
        TrailHandler("ClientInfo.AddrBookBB.MouseDown", [&] { (void)AddressMenu(); });
    });
    connect(m_getAction, &QAction::triggered, this, [this] {
        TrailHandler("ClientInfo.AddrBookBB.Action", [&] { GetAddress(); });
    });
    connect(m_addAction, &QAction::triggered, this, [this] {
        TrailHandler("ClientInfo.AddrBookBB.Action", [&] { AddAddress(); });
    });

    ShowTexts(m_form->Opening());
    // The name shows what will be stored: a colon typed, pasted or dropped
    // becomes a hyphen at once, told by the field (nameChanged).
    connect(ef(F::Name), &NoCREditField::TextChange, this, [this] {
        TrailHandler("ClientInfo.ef.TextChange", [&] { nameChanged(); });
    });
    nameChanged();

    connect(m_tp, &QTabWidget::currentChanged, this, [this](int index) {
        TrailHandler("ClientInfo.tp.Change", [&] { pageShown(index); });
    });
    if (tab > 0 && tab < m_tp->count())
        m_tp->setCurrentIndex(tab);
    pageShown(m_tp->currentIndex());
    finish(m_tp);
}

void ClientInfo::buildMarkup()
{
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    NoCREditField* name = makeField(F::Name, m_form->NameLabel());
    name->setMinimumWidth(kFieldWidth);
    layout->addWidget(row(m_labels[F::Name], name));
    NoCREditField* percent = makeField(F::Code, m_form->CodeLabel());
    // A key the percentage cannot hold is told and kept; OK reads it whole.
    new NumberKeyFilter(percent, false, true);
    layout->addWidget(row(m_labels[F::Code], percent));
    ShowTexts(m_form->Opening());
    connect(name, &NoCREditField::TextChange, this, [this] {
        TrailHandler("ClientInfo.ef.TextChange", [&] { nameChanged(); });
    });
    nameChanged();
    finish(body);
}

void ClientInfo::finish(QWidget* body)
{
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    if (m_addrBook)
        bottom->addWidget(m_addrBook);
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(bottom);
    // Not resizable: the window takes the size its page needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The fields OK waits for are marked; the focus starts in the first of
    // them that is empty.
    const bool markup = m_form->IsMarkup();
    const ClientEditForm::Rows& rows = m_form->ShownRows();
    DialogParts::MarkRequired(m_labels[F::Name], true);
    DialogParts::MarkRequired(m_labels[F::Code], markup || rows.code);
    if (m_labels[kRateLabel])
        DialogParts::MarkRequired(m_labels[kRateLabel], rows.rate);
    std::vector<std::pair<QWidget*, bool>> required{{ef(F::Name), ef(F::Name)->Text().isEmpty()},
                                                    {ef(F::Code), ef(F::Code)->Text().isEmpty()}};
    if (m_rate)
        required.emplace_back(m_rate, m_rate->Text().isEmpty());
    DialogParts::FocusFirstEmpty(required);
    updateOK();
    placeWindow();
}

void ClientInfo::placeWindow()
{
    // Where the last one closed; the first one over the window it is opened
    // from.
    DialogParts::PlaceEditor(this, Prefs::ShortPrefs(Prefs::kClientEditorLeft),
                             Prefs::ShortPrefs(Prefs::kClientEditorTop), kFirstPlace);
}

ClientEditForm::Texts ClientInfo::Texts() const
{
    ClientEditForm::Texts t;
    for (int i = 0; i < F::kFieldCount; ++i) {
        if (m_fields.at(i))
            t.fields.at(i) = m_fields.at(i)->Text();
    }
    if (m_rate)
        t.rate = m_rate->Text();
    if (m_calendar)
        t.calendar = m_calendar->currentText();
    return t;
}

void ClientInfo::ShowTexts(const ClientEditForm::Texts& texts)
{
    Trail("ClientInfo.ShowClientListing", [&] {
        for (int i = 0; i < F::kFieldCount; ++i) {
            if (m_fields.at(i))
                m_fields.at(i)->SetText(texts.fields.at(i));
        }
        if (m_rate && m_form->ShownRows().rate)
            m_rate->SetText(texts.rate);
    });
}

void ClientInfo::updateOK() { m_btns->EnableOKBtn(m_form->CanPressOK(Texts())); }

void ClientInfo::nameChanged()
{
    NoCREditField* name = ef(F::Name);
    const QString typed = name->Text();
    if (m_mendingName)
        return;
    if (!typed.contains(QLatin1Char(':'))) {
        // The note stays while the name still holds the hyphen it told of.
        if (!NumberFieldHint::Shown(name).isEmpty() && !typed.contains(QLatin1Char('-')))
            NumberFieldHint::Show(name, QString());
        return;
    }
    // Each colon is replaced where it stands, so the cursor and the rest of
    // the text stay as the user left them, and the change is told by the
    // field with the name as it will be stored.
    m_mendingName = true;
    QTextDocument* document = name->document();
    for (QTextCursor at = document->find(QStringLiteral(":")); !at.isNull();
         at = document->find(QStringLiteral(":"), at))
        at.insertText(QStringLiteral("-"));
    m_mendingName = false;
    NumberFieldHint::Show(name, ListNames::ClientNameNote(typed));
    updateOK();
}

void ClientInfo::switchPage(int step)
{
    TrailHandler("ClientInfo.HandleCommandKeyDown", [&] {
        if (!m_tp)
            return;
        const int to = m_tp->currentIndex() + step;
        if (to < 0 || to >= m_tp->count())
            return;
        m_tp->setCurrentIndex(to);
        // The page's first field, so typing goes on on the page shown.
        static constexpr int firstField[] = {F::Name, F::Contact, F::Telephone};
        ef(firstField[to])->setFocus();
    });
}

void ClientInfo::pageShown(int index)
{
    // The window takes the height of the page shown (PageSizedTabs).
    (void)index;
    m_tp->updateGeometry();
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
}

QStringList ClientInfo::AddressMenu()
{
    QStringList items;
    if (!m_addrMenu)
        return items;
    m_addAction->setVisible(!ef(F::Contact)->Text().isEmpty());
    for (QAction* action : m_addrMenu->actions()) {
        if (action->isVisible())
            items << action->text();
    }
    return items;
}

void ClientInfo::GetAddress()
{
    Trail("ClientInfo.AddrBookBB.Action", [&] {
        const QString name = ef(F::Name)->Text();
        const std::shared_ptr<ClientListing> picked = m_picker ? m_picker(name) : AddrBookWin::init(name);
        if (!picked)
            return;
        ClientEditForm::Texts texts = Texts();
        m_form->TakeAddress(texts, *picked);
        ShowTexts(texts);
    });
}

void ClientInfo::AddAddress()
{
    Trail("ClientInfo.SaveClientToAddressBook", [&] {
        const std::unique_ptr<ClientListing> client = ClientEditForm::AddressBookClient(Texts());
        ClientAddressBook(m_bookFolder.isEmpty() ? Globals::AddressBookFolder() : m_bookFolder).Add(*client);
    });
}

QString ClientInfo::heldProblem() const
{
    if (m_client)
        return ClientEditForm::CloseProblem(*m_client);
    if (m_markup)
        return ClientEditForm::CloseProblem(*m_markup);
    return QString();
}

void ClientInfo::accept()
{
    TrailHandler("ClientInfo.btns.HandleOKPress", [&] {
        const ClientEditForm::Texts texts = Texts();
        if (const QString refusal = m_form->RateProblem(texts); !refusal.isEmpty()) {
            Globals::MyAlert(refusal, true);
            m_rate->setFocus();
            return;
        }
        if (const QString refusal = m_form->PercentProblem(texts); !refusal.isEmpty()) {
            Globals::MyAlert(refusal, true);
            ef(F::Code)->setFocus();
            return;
        }
        if (m_form->IsMarkup())
            m_markup = m_form->BuildMarkup(texts);
        else
            m_client = m_form->BuildClient(texts);
        const QString problem = heldProblem();
        if (!problem.isEmpty()) {
            // The entry stays as typed, on the page shown.
            Globals::MyAlert(problem, true);
            return;
        }
        done(Accepted);
    });
}

void ClientInfo::reject()
{
    TrailHandler("ClientInfo.btns.HandleCancelPress", [&] {
        m_client.reset();
        m_markup.reset();
        done(Rejected);
    });
}

void ClientInfo::done(int result)
{
    TrailHandler("ClientInfo.Close", [&] {
        Prefs::ShortPrefs(Prefs::kClientEditorLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kClientEditorTop) = WindowPlacement::KeptPlace(*this).y();
    });
    ModalTypeWindow::done(result);
}

void ClientInfo::closeEvent(QCloseEvent* event)
{
    TrailHandler("ClientInfo.CancelClose", [&] {
        if (!event->spontaneous()) {
            const QString problem = heldProblem();
            if (!problem.isEmpty()) {
                Globals::MyAlert(problem, true);
                event->ignore();
                return;
            }
        }
        ModalTypeWindow::closeEvent(event);
    });
}

bool ClientInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rate && event->type() == QEvent::FocusOut) {
        TrailHandler("ClientInfo.RateFld.LostFocus", [&] {
            // A text that is no amount stays as typed, to be refused at OK.
            if (const std::optional<double> rate = ClientEditForm::ReadRate(m_rate->Text()))
                m_rate->SetText(ClientEditForm::RateText(*rate));
        });
    }
    return ModalTypeWindow::eventFilter(watched, event);
}

std::shared_ptr<ClientListing> ClientInfo::Init(const ClientListing* listing, const QString& name, int tab)
{
    return Trail("ClientInfo.Init", [&]() -> std::shared_ptr<ClientListing> {
        ClientInfo dialog(listing, name, tab, DialogParts::OpeningWindow());
        return dialog.exec() == Accepted ? dialog.ClientResult() : nullptr;
    });
}

std::shared_ptr<MarkupItem> ClientInfo::MarkupInit(const MarkupItem* item, const QString& name)
{
    return Trail("ClientInfo.MarkupInit", [&]() -> std::shared_ptr<MarkupItem> {
        ClientInfo dialog(item, name, DialogParts::OpeningWindow());
        return dialog.exec() == Accepted ? dialog.MarkupResult() : nullptr;
    });
}

/*
 * Shows one reusable modal sheet that collects a period, a layout and a preview choice, then
 * prints the list of saved invoices. Instance finds or makes the sheet, and init must run before
 * each use, because it sets up the report that the layout pop-up and OK work on. Focus events on
 * the two date fields pick the field that the calendar and step buttons change. The checkboxes and
 * the pop-up write to the preferences as soon as they change, so Cancel drops the report but
 * doesn't undo them.
 */
#include "invoices/InvoicePrintDlg.h"

#include "app/FileDeleteDlg.h"
#include "app/QuickFiles.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "invoices/InvoiceReport.h"
#include "ui/DateFieldTeller.h"
#include "ui/CalendarWindow.h"
#include "ui/DateFieldMemory.h"
#include "ui/WindowPlacement.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the sheet is destroyed, for instance along with its parent window,
// so Instance then makes a new one instead of returning a dangling pointer.
QPointer<InvoicePrintDlg>& invoicePrintDlgInstance()
{
    static QPointer<InvoicePrintDlg> sheet;
    return sheet;
}

// The item data keys of the layout pop-up.
constexpr int kInvoicePrintRoleData = Qt::UserRole;
// Index into the scanned template list; -1 on the rows that stand for no file.
constexpr int kInvoicePrintEntryData = Qt::UserRole + 1;

QToolButton* invoicePrintStepButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setToolTip(tip);
    // A click must not take the focus: the field would get a FocusOut, SetDateFld(nullptr) would
    // run, and the button would have no date left to step.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(20, 22);
    button->setEnabled(false);
    return button;
}

QLineEdit* invoicePrintDateField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    QFont small = field->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    field->setFont(small);
    field->setMinimumWidth(80);
    return field;
}

} // namespace

InvoicePrintDlg::InvoicePrintDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Invoices"));
    // OK and Cancel end it; a close from the keyboard is a Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* criteria = new QLabel(QStringLiteral("Include invoices that meet these criteria:"), this);
    FromDateFld = invoicePrintDateField(this);
    ToDateFld = invoicePrintDateField(this);
    CalBtn = new QToolButton(this);
    CalBtn->setText(QStringLiteral("\u2637"));
    CalBtn->setToolTip(QStringLiteral("Shows calendar for selecting date"));
    CalBtn->setFocusPolicy(Qt::NoFocus);
    CalBtn->setMinimumSize(32, 32);
    PlusBtn = invoicePrintStepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), this);
    MinusBtn = invoicePrintStepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), this);
    cb = new QCheckBox(QStringLiteral("Include hidden"), this);
    TemplatePop = new QComboBox(this);
    TemplatePop->setToolTip(QStringLiteral("Choose a layout template to use for this report"));
    TemplatePop->setMinimumWidth(225);
    PreviewBtn = new QCheckBox(QStringLiteral("Preview"), this);
    PreviewBtn->setToolTip(QStringLiteral("Check to preview before printing"));
    btns = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btns->button(QDialogButtonBox::Ok)->setDefault(true);
    btns->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("From:"), this));
    dates->addWidget(FromDateFld);
    dates->addWidget(new QLabel(QStringLiteral("to:"), this));
    dates->addWidget(ToDateFld);
    dates->addWidget(CalBtn);
    dates->addSpacing(8);
    dates->addWidget(PlusBtn);
    dates->addWidget(MinusBtn);
    dates->addStretch(1);
    auto* layoutRow = new QHBoxLayout;
    auto* layoutLabel = new QLabel(QStringLiteral("Layout:"), this);
    layoutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutRow->addWidget(layoutLabel);
    layoutRow->addWidget(TemplatePop, 1);
    layoutRow->addWidget(PreviewBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addLayout(dates);
    layout->addWidget(cb, 0, Qt::AlignLeft);
    layout->addLayout(layoutRow);
    layout->addWidget(btns);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* field : {FromDateFld, ToDateFld}) {
        field->installEventFilter(this);
        DateFieldTeller::Watch(field);
        connect(field, &QLineEdit::textChanged, this, [this] { EnableOK(); });
    }
    connect(btns, &QDialogButtonBox::accepted, this,
            [this] { TrailHandler("InvoicePrintDlg.btns.OKPress", [&] { btns_HandleOKPress(); }); });
    connect(btns, &QDialogButtonBox::rejected, this,
            [this] { TrailHandler("InvoicePrintDlg.btns.CancelPress", [&] { btns_HandleCancelPress(); }); });
    connect(PlusBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoicePrintDlg.PlusBtn.Action", [&] { PlusBtn_Action(); }); });
    connect(MinusBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoicePrintDlg.MinusBtn.Action", [&] { MinusBtn_Action(); }); });
    connect(CalBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoicePrintDlg.CalBtn.MouseDown", [&] { CalBtn_Action(); }); });
    connect(cb, &QCheckBox::toggled, this, [this](bool checked) {
        if (!m_ignore)
            Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden) = checked;
    });
    connect(PreviewBtn, &QCheckBox::toggled, this,
            [](bool checked) { Prefs::BoolPrefs(Prefs::kInvoiceListPreview) = checked; });
    // Also fires when code moves the current row, which DeleteTemplate relies on;
    // InitTemplatePopup blocks it while refilling.
    connect(TemplatePop, &QComboBox::currentIndexChanged, this, [this](int index) {
        TrailHandler("InvoicePrintDlg.TemplatePop.Change", [&] { TemplatePop_Change(index); });
    });

    m_picker = [](const QDate& start) { return CalendarWindow::Shared()->Init(start); };
    m_deleter = [](const QStringList& files) -> QObject* {
        return FileDeleteDlg::ShowNew(QuickFiles::Kind::Template, QuickFiles::Folder(QuickFiles::Kind::Template),
                                      QuickFiles::TemplateNames(files));
    };
}

InvoicePrintDlg::~InvoicePrintDlg() = default;

InvoicePrintDlg* InvoicePrintDlg::Instance(QWidget* owner)
{
    QPointer<InvoicePrintDlg>& sheet = invoicePrintDlgInstance();
    // An existing sheet moves to another owner only while hidden, since setParent hides a widget.
    // Passing windowFlags keeps it a dialog window; without them it would become a child inside
    // the owner.
    if (!sheet)
        sheet = new InvoicePrintDlg(owner);
    else if (owner && sheet->parentWidget() != owner && !sheet->isVisible())
        sheet->setParent(owner, sheet->windowFlags());
    return sheet;
}

void InvoicePrintDlg::init()
{
    Trail("InvoicePrintDlg.init", [&] {
        // The report comes first: InitTemplatePopup ends by applying the remembered layout to it,
        // and with no report that layout would be dropped.
        m_logic.NewReport();
        m_ignore = true;
        cb->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden));
        setWindowTitle(QStringLiteral("Print Invoices"));
        m_logic.ScanTemplates();
        InitTemplatePopup();
        PreviewBtn->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceListPreview));
        InitDateFlds();
        m_ignore = false;
        // A field left over from the last use must not stay the target. This disables the calendar
        // button too, hence the next line.
        SetDateFld(nullptr);
        CalBtn->setEnabled(true);
        // The kept place; a coordinate never kept is 100.
        for (const Prefs::ShortPref pref : {Prefs::kInvoicePrintSheetLeft, Prefs::kInvoicePrintSheetTop}) {
            if (Prefs::ShortPrefs(pref) == 0)
                Prefs::ShortPrefs(pref) = 100;
        }
        WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kInvoicePrintSheetLeft),
                                               Prefs::ShortPrefs(Prefs::kInvoicePrintSheetTop)));
        DialogParts::OpenModal(this, parentWidget());
        FromDateFld->setFocus();
        FromDateFld->selectAll();
    });
}

void InvoicePrintDlg::InitDateFlds()
{
    const InvoicePrintDlgLogic::Dates dates = InvoicePrintDlgLogic::ProposedDates();
    DateFieldMemory::Show(FromDateFld, dates.first);
    DateFieldMemory::Show(ToDateFld, dates.last);
    // textChanged stays silent when the text is the same as before, so OK is judged here as well.
    EnableOK();
}

void InvoicePrintDlg::InitTemplatePopup()
{
    Trail("InvoicePrintDlg.InitTemplatePopup", [&] {
        {
            // Refilling chooses nothing.
            const QSignalBlocker quiet(TemplatePop);
            // With signals on, adding the first item would make it current and ChooseTemplate
            // would write row 0 over the remembered row before RememberedItem could read it.
            TemplatePop->clear();
            for (const InvoicePrintDlgLogic::TemplateItem& item : m_logic.TemplateItems()) {
                if (item.role == InvoicePrintDlgLogic::ItemRole::Separator) {
                    TemplatePop->insertSeparator(TemplatePop->count());
                    TemplatePop->setItemData(TemplatePop->count() - 1, static_cast<int>(item.role),
                                             kInvoicePrintRoleData);
                    continue;
                }
                TemplatePop->addItem(item.text);
                TemplatePop->setItemData(TemplatePop->count() - 1, static_cast<int>(item.role), kInvoicePrintRoleData);
                TemplatePop->setItemData(TemplatePop->count() - 1, item.entry, kInvoicePrintEntryData);
            }
            TemplatePop->setCurrentIndex(m_logic.RememberedItem());
        }
        // Applied whatever m_ignore says: the remembered layout is the list's.
        TemplatePop_Change(TemplatePop->currentIndex());
    });
}

// Rebuilds the item from the row's data and lets ChooseTemplate store and apply it; a true result
// means the Delete row was picked. An index of -1, a pop-up with no current row, changes nothing.
void InvoicePrintDlg::TemplatePop_Change(int index)
{
    if (index < 0)
        return;
    InvoicePrintDlgLogic::TemplateItem item;
    item.role = static_cast<InvoicePrintDlgLogic::ItemRole>(TemplatePop->itemData(index, kInvoicePrintRoleData).toInt());
    item.entry = TemplatePop->itemData(index, kInvoicePrintEntryData).toInt();
    item.text = TemplatePop->itemText(index);
    if (m_logic.ChooseTemplate(index, item))
        DeleteTemplate();
}

// Setting row 0 sends TemplatePop_Change through once more, now with the Default role; that call
// returns without deleting, and it replaces the Delete row just stored as the remembered one. The
// sheet is only hidden, not ended, so the report from init is still there when it reopens.
void InvoicePrintDlg::DeleteTemplate()
{
    Trail("InvoicePrintDlg.DeleteTemplate", [&] {
        // Back on "Default" (which clears the list's template) while the
        // user deletes; the pop-up is rebuilt from the folder afterwards.
        TemplatePop->setCurrentIndex(0);
        hide();
        QPointer<InvoicePrintDlg> self(this);
        const auto reopen = [self] {
            if (!self)
                return;
            // Scan before refilling: the pop-up's entries are indexes into the scanned list, and
            // the deleted files must be gone from it.
            self->m_logic.ScanTemplates();
            self->InitTemplatePopup();
            DialogParts::OpenModal(self, self->parentWidget());
        };
        QObject* list = m_deleter ? m_deleter(m_logic.Templates()) : nullptr;
        // With a list on screen the sheet waits for its destruction. With null it reopens on a
        // later turn of the event loop, after the pop-up's own signal has been dealt with.
        if (list)
            connect(list, &QObject::destroyed, this, reopen);
        else
            QTimer::singleShot(0, this, reopen);
    });
}

// The step buttons are judged by the text the field holds at this call, not by each keystroke.
// Null means no target, and all three buttons go off.
void InvoicePrintDlg::SetDateFld(QLineEdit* field)
{
    m_dateFld = field;
    CalBtn->setEnabled(field != nullptr);
    const bool step = InvoicePrintDlgLogic::StepEnabled(field != nullptr, field ? field->text() : QString());
    PlusBtn->setEnabled(step);
    MinusBtn->setEnabled(step);
}

void InvoicePrintDlg::StepDate(int days)
{
    if (!m_dateFld)
        return;
    if (const auto date = InvoicePrintDlgLogic::StepDate(DateFieldMemory::ReadableText(m_dateFld), days))
        DateFieldMemory::Show(m_dateFld, *date);
}

void InvoicePrintDlg::CalBtn_Action()
{
    // The focus may move while the picker runs and change m_dateFld, so the field is held here;
    // the QPointer also notices if it is destroyed meanwhile.
    const QPointer<QLineEdit> field = m_dateFld;
    const QDate start = field ? InvoicePrintDlgLogic::CalendarStart(DateFieldMemory::ReadableText(field), QDate::currentDate()) : QDate();
    const QDate picked = m_picker ? m_picker(start) : QDate();
    if (picked.isValid() && field)
        DateFieldMemory::Show(field, picked);
}

// Only asks whether both fields hold text; whether it reads as dates is decided on OK.
void InvoicePrintDlg::EnableOK()
{
    btns->button(QDialogButtonBox::Ok)->setEnabled(InvoicePrintDlgLogic::OKEnabled(FromDateFld->text(), ToDateFld->text()));
}

void InvoicePrintDlg::btns_HandleOKPress()
{
    Trail("InvoicePrintDlg.btns_HandleOKPress", [&] {
        // A date that cannot be read keeps the sheet open on it.
        const auto period = InvoicePrintDlgLogic::ReadPeriod(DateFieldMemory::ReadableText(FromDateFld),
                                                             DateFieldMemory::ReadableText(ToDateFld));
        if (!period)
            return;
        const bool preview = PreviewBtn->isChecked();
        // Hidden before printing, so the modal sheet is out of the way of what Print shows; done
        // then ends the dialog.
        hide();
        m_logic.Print(*period, preview);
        done(QDialog::Accepted);
    });
}

void InvoicePrintDlg::btns_HandleCancelPress()
{
    Trail("InvoicePrintDlg.btns_HandleCancelPress", [&] {
        m_logic.Cancel();
        done(QDialog::Rejected);
    });
}

// Esc and closing the dialog arrive here rather than at the Cancel button, and must drop the
// report too. The handler ends with done, not reject, which would call this method again.
void InvoicePrintDlg::reject()
{
    TrailHandler("InvoicePrintDlg.reject", [&] { btns_HandleCancelPress(); });
}

bool InvoicePrintDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == FromDateFld || field == ToDateFld)) {
        // Tabbing from one date to the other sends FocusOut first, which clears the target, then
        // FocusIn, which sets the new one.
        if (event->type() == QEvent::FocusIn) {
            SetDateFld(field);
        } else if (event->type() == QEvent::FocusOut) {
            // Another window taking the focus (the calendar) leaves the
            // field the one the buttons act on.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                SetDateFld(nullptr);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InvoicePrintDlg::hideEvent(QHideEvent* event)
{
    // Runs for OK, Cancel and the template deletion alike, so init finds the last place whichever
    // way the sheet went.
    const QPoint place = WindowPlacement::KeptPlace(*this);
    Prefs::ShortPrefs(Prefs::kInvoicePrintSheetLeft) = place.x();
    Prefs::ShortPrefs(Prefs::kInvoicePrintSheetTop) = place.y();
    QDialog::hideEvent(event);
}

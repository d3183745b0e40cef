#include "transfer/LEDESInvoiceInfoContainer.h"

#include "ui/NumberKeyFilter.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "ui/CalendarBtn.h"
#include "ui/CalendarWindow.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateFieldTeller.h"
#include "ui/SelectAllEditField.h"
#include "ui/StartEndDateCC.h"

#include <QLabel>
#include <QStringList>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kLEDESPanelMargin = 20;
constexpr int kLEDESPanelFieldWidth = 299;
constexpr int kLEDESPanelLabelGap = 12; // between a label and its field
constexpr int kLEDESPanelGroupGap = 12; // between a field and the next label

} // namespace

LEDESInvoiceInfoContainer::LEDESInvoiceInfoContainer(QWidget* parent) : QWidget(parent)
{
    const char* captions[] = {"Invoice number:", "Invoice description:", "Invoice date:", "For billings:", nullptr,
                              "First item number:"};
    for (size_t i = 0; i < m_st.size(); ++i) {
        if (captions[i])
            m_st[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    }
    for (size_t i = 0; i < m_ef.size(); ++i) {
        m_ef[i] = new SelectAllEditField(this, false);
        m_ef[i]->setMinimumWidth(kLEDESPanelFieldWidth);
        connect(m_ef[i], &SelectAllEditField::TextChange, this, [this] {
            TrailHandler("LEDESInvoiceInfoContainer.ef().TextChange", [&] { emit FieldTextChange(); });
        });
    }
    // Numbers of invoices and line items are whole numbers; a typed or
    // pasted character that is no digit never gets in.
    m_ef[kInvoiceNumber]->SetFilter(QStringLiteral("0123456789"));
    // The first item number keeps a stray key, told by a tip, and is read
    // whole at OK: "02/01/2027" is never item 2012027.
    new NumberKeyFilter(m_ef[kFirstNumber], false, false);
    DateFieldTeller::Watch(m_ef[kInvoiceDate]);

    m_calBtn = new CalendarBtn(this);
    m_calBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_calBtn, &CalendarBtn::clicked, this,
            [this] { TrailHandler("LEDESInvoiceInfoContainer.CBtn.Action", [&] { CBtn_Action(); }); });

    m_dates = new StartEndDateCC(this);
    for (int i = 0; i < 2; ++i) {
        connect(m_dates->dFld(i), &QLineEdit::textChanged, this, [this] {
            TrailHandler("LEDESInvoiceInfoContainer.FromToDates.TextChange", [&] { emit FieldTextChange(); });
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    const auto addLabel = [&](int index) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(kLEDESPanelMargin, 0, kLEDESPanelMargin, 0);
        row->addWidget(m_st[static_cast<size_t>(index)]);
        column->addLayout(row);
        column->addSpacing(kLEDESPanelLabelGap);
    };
    const auto addField = [&](QWidget* field, QWidget* beside = nullptr) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(kLEDESPanelMargin, 0, kLEDESPanelMargin - 2, 0);
        row->addWidget(field, 1);
        if (beside)
            row->addWidget(beside);
        column->addLayout(row);
        column->addSpacing(kLEDESPanelGroupGap);
    };
    addLabel(0);
    addField(m_ef[kInvoiceNumber]);
    addLabel(1);
    addField(m_ef[kDescription]);
    addLabel(2);
    m_ef[kInvoiceDate]->setMinimumWidth(250);
    addField(m_ef[kInvoiceDate], m_calBtn);
    addLabel(3);
    // The date panel brings its own margins.
    column->addWidget(m_dates);
    column->addSpacing(kLEDESPanelGroupGap);
    addLabel(5);
    addField(m_ef[kFirstNumber]);
    column->addStretch(1);

    // Each caption stands above its field: its Alt letter takes the focus
    // there. The billings' dates carry letters of their own ("From:", "to:").
    m_st[0]->setBuddy(m_ef[kInvoiceNumber]);
    m_st[1]->setBuddy(m_ef[kDescription]);
    m_st[2]->setBuddy(m_ef[kInvoiceDate]);
    m_st[5]->setBuddy(m_ef[kFirstNumber]);

    setTabOrder(m_ef[kInvoiceNumber], m_ef[kDescription]);
    setTabOrder(m_ef[kDescription], m_ef[kInvoiceDate]);
    setTabOrder(m_ef[kInvoiceDate], m_dates->dFld(0));
    setTabOrder(m_dates->dFld(0), m_dates->dFld(1));
    setTabOrder(m_dates->dFld(1), m_ef[kFirstNumber]);
}

QLabel* LEDESInvoiceInfoContainer::st(int index) const
{
    return index >= 0 && index < static_cast<int>(m_st.size()) ? m_st[static_cast<size_t>(index)] : nullptr;
}

QString LEDESInvoiceInfoContainer::InvoiceNumber() const { return m_ef[kInvoiceNumber]->Text().trimmed(); }
QString LEDESInvoiceInfoContainer::InvoiceDescription() const { return m_ef[kDescription]->Text().trimmed(); }
QString LEDESInvoiceInfoContainer::InvoiceDate() const
{
    return DateFieldMemory::ReadableText(m_ef[kInvoiceDate]).trimmed();
}
QString LEDESInvoiceInfoContainer::FirstSequenceNumber() const { return m_ef[kFirstNumber]->Text().trimmed(); }
QString LEDESInvoiceInfoContainer::StartDateText() const { return DateFieldMemory::ReadableText(m_dates->dFld(0)); }
QString LEDESInvoiceInfoContainer::EndDateText() const { return DateFieldMemory::ReadableText(m_dates->dFld(1)); }

void LEDESInvoiceInfoContainer::SetInvoiceNumber(const QString& text) { m_ef[kInvoiceNumber]->SetText(text); }
void LEDESInvoiceInfoContainer::SetInvoiceDate(const QString& text) { m_ef[kInvoiceDate]->SetText(text); }
void LEDESInvoiceInfoContainer::SetFirstSequenceNum(const QString& text) { m_ef[kFirstNumber]->SetText(text); }
void LEDESInvoiceInfoContainer::SetStartDate(const QString& text) { m_dates->dFld(0)->setText(text); }
void LEDESInvoiceInfoContainer::SetEndDate(const QString& text) { m_dates->dFld(1)->setText(text); }
void LEDESInvoiceInfoContainer::SetInvoiceDate(const QDate& date) { DateFieldMemory::Show(m_ef[kInvoiceDate], date); }
void LEDESInvoiceInfoContainer::SetStartDate(const QDate& date) { DateFieldMemory::Show(m_dates->dFld(0), date); }
void LEDESInvoiceInfoContainer::SetEndDate(const QDate& date) { DateFieldMemory::Show(m_dates->dFld(1), date); }

bool LEDESInvoiceInfoContainer::FieldsFull() const
{
    return Trail("LEDESInvoiceInfoContainer.FieldsFull", [&] {
        for (const SelectAllEditField* field : m_ef) {
            if (field->Text().isEmpty())
                return false;
        }
        return m_dates->FullFields();
    });
}

QString LEDESInvoiceInfoContainer::Needs() const
{
    return Trail("LEDESInvoiceInfoContainer.Needs", [&] {
        const std::pair<Field, const char*> fields[] = {{kInvoiceNumber, "an invoice number"},
                                                        {kDescription, "an invoice description"},
                                                        {kInvoiceDate, "an invoice date"},
                                                        {kFirstNumber, "a first item number"}};
        QStringList missing;
        for (const auto& [field, what] : fields) {
            if (m_ef[field]->Text().isEmpty())
                missing << QString::fromLatin1(what);
        }
        if (!m_dates->FullFields())
            missing << QStringLiteral("the dates of the billings");
        if (missing.isEmpty())
            return QString();
        const QString last = missing.takeLast();
        return QStringLiteral("OK needs %1.")
            .arg(missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
    });
}

void LEDESInvoiceInfoContainer::CBtn_Action()
{
    Trail("LEDESInvoiceInfoContainer.CBtn.Action", [&] {
        // The calendar opens on today, where an invoice is usually dated.
        const QDate today = QDate::currentDate();
        const QDate chosen = m_picker ? m_picker(today) : CalendarWindow::Shared()->Init(today, -1, -1);
        if (chosen.isValid())
            SetInvoiceDate(chosen);
    });
}

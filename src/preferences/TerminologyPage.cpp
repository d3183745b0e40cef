#include "preferences/TerminologyPage.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/TermList.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

TerminologyPage::TerminologyPage(QWidget* parent)
    : PrefsPage(9, parent),
      m_list(new QListWidget(this)),
      m_defaultCaption(new QLabel(QStringLiteral("Default:"), this)),
      m_defaultTerm(new QLabel(this)),
      m_field(new QLineEdit(this))
{
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    m_list->setObjectName(QStringLiteral("termlb"));
    m_list->setFont(small);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(141, 257);
    m_field->setObjectName(QStringLiteral("TermFld"));
    m_field->setMinimumWidth(165);
    m_defaultCaption->setFont(small);
    m_defaultCaption->hide();
    QFont bold = small;
    bold.setBold(true);
    m_defaultTerm->setObjectName(QStringLiteral("defaulttermST"));
    m_defaultTerm->setFont(bold);
    m_defaultTerm->setWordWrap(true);
    m_defaultTerm->setMinimumWidth(117);
    m_defaultTerm->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 3, 1);
    grid->addWidget(m_defaultCaption, 0, 1, Qt::AlignTop);
    grid->addWidget(m_defaultTerm, 1, 1, Qt::AlignTop);
    grid->addWidget(m_field, 3, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    initTermsList();
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { TrailHandler("PrefsWin.termlb.Change", [&] { termChosen(); }); });
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { termEdited(text); });
    // Return or Enter hands the focus back to the list.
    connect(m_field, &QLineEdit::returnPressed, m_list, [this] { m_list->setFocus(Qt::OtherFocusReason); });
    connect(m_field, &QLineEdit::editingFinished, this, [this] { fieldLeft(); });
    connect(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed, this, [this](Prefs::Array array, int index) {
        if (array == Prefs::Array::String)
            termStored(index);
    });
}

void TerminologyPage::Fill()
{
    Trail("PrefsWin.InitTermsList", [&] { initTermsList(); });
}

void TerminologyPage::initTermsList()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const Prefs::StringPref term : TermList::Terms())
        m_list->addItem(Prefs::StringPrefs(term));
    m_term = {-1};
    m_field->clear();
}

bool TerminologyPage::hasChoice() const { return m_term.index >= 0 && !m_list->selectedItems().isEmpty(); }

void TerminologyPage::termChosen()
{
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty()) {
        // The default keeps showing what it showed.
        m_term = {-1};
        m_field->clear();
        return;
    }
    m_term = TermList::TermAt(m_list->row(chosen.first()));
    m_field->setText(Prefs::StringPrefs(m_term));
    m_defaultTerm->setText(Prefs::GetDefaultString(m_term));
    m_defaultTerm->show();
    m_defaultCaption->show();
}

void TerminologyPage::termEdited(const QString& text)
{
    // With no term chosen the field is a scratch pad.
    if (hasChoice())
        Prefs::Store(m_term, text);
}

void TerminologyPage::fieldLeft()
{
    // The invoice term also names the invoice category: after it the list
    // is built again, as the invoice options page shows the new name.
    if (hasChoice() && m_term.index == Prefs::kInvoiceCategoryName.index)
        initTermsList();
}

void TerminologyPage::termStored(int index)
{
    const int row = TermList::RowOf(index);
    if (row < 0)
        return;
    const QString& text = Prefs::StringPrefs(index);
    if (QListWidgetItem* item = m_list->item(row); item && item->text() != text)
        item->setText(text);
    // Stored elsewhere (legal mode, the invoice options page): the field
    // follows, and is left alone while it is where the text comes from.
    if (hasChoice() && m_term.index == index && m_field->text() != text)
        m_field->setText(text);
}

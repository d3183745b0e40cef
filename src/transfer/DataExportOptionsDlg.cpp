#include "transfer/DataExportOptionsDlg.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/ColumnOrderWin.h"
#include "transfer/DataExport.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/Order.h"
#include "ui/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTypeCount = 4;
constexpr int kLEDESType = 1;

QWidget* unavailablePanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    auto* text = new QLabel(QStringLiteral("This export is not available in this version."), panel);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
    return panel;
}

} // namespace

DataExportOptionsDlg::DataExportOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DataExportOptionsDlg"));
    setWindowTitle(QStringLiteral("Export Options"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ExportTypePopup"));
    m_type->addItems({QStringLiteral("Tab-delimited text"), QStringLiteral("LEDES"),
                      QStringLiteral("QuickBooks for Windows Timer Import"), QStringLiteral("MYOB Import")});
    form->addRow(QStringLiteral("Export type:"), m_type);
    layout->addLayout(form);

    m_panels = new QStackedWidget(this);
    auto* tabPanel = new QWidget(m_panels);
    auto* tabForm = new QFormLayout(tabPanel);
    m_encoding = new QComboBox(tabPanel);
    m_encoding->setObjectName(QStringLiteral("EncodingPopup"));
    m_encoding->addItems({QStringLiteral("System"), QStringLiteral("Unicode"), QStringLiteral("Windows Latin 1")});
    m_encoding->setCurrentIndex(qBound(0, DataExport::UseUTFPref(), 2));
    tabForm->addRow(QStringLiteral("Text encoding:"), m_encoding);
    auto* orderButton = new QPushButton(QStringLiteral("Set column order..."), tabPanel);
    orderButton->setObjectName(QStringLiteral("ColumnOrderButton"));
    tabForm->addRow(orderButton);
    m_panels->addWidget(tabPanel);
    m_ledes = new LEDESExportPrefsCC(m_panels);
    m_ledes->FirmIDEF()->setPlainText(Prefs::StringPrefs(Prefs::kLedesFirmId));
    m_panels->addWidget(m_ledes);
    for (int i = kLEDESType + 1; i < kTypeCount; ++i)
        m_panels->addWidget(unavailablePanel(m_panels));
    layout->addWidget(m_panels);
    m_buttons = DialogParts::OkCancelButtons(this);
    layout->addWidget(m_buttons);
    // The panel stores the id as it is typed; Cancel puts the one the
    // dialog found back, so a cancelled dialog stores nothing.
    m_firmIdBefore = Prefs::StringPrefs(Prefs::kLedesFirmId);
    connect(this, &QDialog::rejected, this, [this] { Prefs::StringPrefs(Prefs::kLedesFirmId) = m_firmIdBefore; });
    connect(m_ledes, &LEDESExportPrefsCC::FirmIDChanged, this, &DataExportOptionsDlg::EnableOK);
    connect(m_ledes, &LEDESExportPrefsCC::ReturnPressed, this, [this] {
        if (OKButton()->isEnabled())
            OKButton()->click();
    });

    connect(m_type, &QComboBox::currentIndexChanged, m_panels, &QStackedWidget::setCurrentIndex);
    connect(m_type, &QComboBox::currentIndexChanged, this, &DataExportOptionsDlg::EnableOK);
    connect(orderButton, &QPushButton::clicked, this, [this] {
        TrailHandler("TabDelimPrefsCC.ColumnOrderButton.Action", [&] {
            if (m_type->currentIndex() == kLEDESType)
                return;
            if (Order::OrderArr().isEmpty())
                Order::LoadOrderArray();
            ColumnOrderWin window(this);
            window.exec();
        });
    });
    const int stored = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
    m_type->setCurrentIndex(stored >= 0 && stored < kTypeCount ? stored : 0);
    m_panels->setCurrentIndex(m_type->currentIndex());
    EnableOK();
}

QPushButton* DataExportOptionsDlg::OKButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

void DataExportOptionsDlg::EnableOK()
{
    // Every LEDES file carries the law firm's id.
    OKButton()->setEnabled(m_type->currentIndex() != kLEDESType ||
                           !m_ledes->FirmIDEF()->toPlainText().trimmed().isEmpty());
}

bool DataExportOptionsDlg::init()
{
    return Trail("DataExportOptionsDlg.init", [] {
        DataExportOptionsDlg dialog;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.Store();
        return true;
    });
}

void DataExportOptionsDlg::Store() const
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = m_type->currentIndex();
    DataExport::UseUTFPref() = m_encoding->currentIndex();
}

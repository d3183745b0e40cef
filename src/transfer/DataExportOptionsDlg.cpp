#include "transfer/DataExportOptionsDlg.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/ColumnOrderWin.h"
#include "transfer/DataExport.h"
#include "transfer/Order.h"
#include "ui/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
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
    for (int i = 1; i < kTypeCount; ++i)
        m_panels->addWidget(unavailablePanel(m_panels));
    layout->addWidget(m_panels);
    layout->addWidget(DialogParts::OkCancelButtons(this));

    connect(m_type, &QComboBox::currentIndexChanged, m_panels, &QStackedWidget::setCurrentIndex);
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

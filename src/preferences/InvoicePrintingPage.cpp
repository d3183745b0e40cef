#include "preferences/InvoicePrintingPage.h"

#include "app/StoredLocations.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesFiles.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/StoredFile.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

InvoicePrintingPage::InvoicePrintingPage(QWidget* parent)
    : PrefsPage(17, parent)
{
    m_amountDue = new QComboBox(this);
    m_amountDue->addItems({QStringLiteral("Header"), QStringLiteral("Footer"), QStringLiteral("Don't show")});
    PrefBinding::Choice(m_amountDue, Prefs::kDefaultAmountDueLocation);
    PrefsControlTables::ShowFallback(m_amountDue, Prefs::kDefaultAmountDueLocation, 0);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Show Amount due in:"), this));
    amountRow->addWidget(m_amountDue);
    amountRow->addStretch();

    m_includeClientNames = new QCheckBox(
        PrefsControlTables::WithProjectTerm(QStringLiteral("Display client in project names")), this);
    PrefBinding::Check(m_includeClientNames, Prefs::kInvoiceClientNamesDefault);

    // The boxes of the shared family: members 8 to 13.
    m_omitDate = PrefsControlTables::MemberBox(8, QStringLiteral("Omit Invoice date"), this);
    m_omitNumber = PrefsControlTables::MemberBox(9, QStringLiteral("Omit Invoice number"), this);
    auto* omitRow = new QHBoxLayout;
    omitRow->addWidget(m_omitDate);
    omitRow->addWidget(m_omitNumber);
    omitRow->addStretch();
    m_headerFirstPage = PrefsControlTables::MemberBox(10, QStringLiteral("Header on first page only"), this,
                                                      QStringLiteral("Include header only on first page of invoice"));
    m_omitProjectTotals = PrefsControlTables::MemberBox(11, QStringLiteral("Omit project totals"), this,
                                                        QStringLiteral("Don't show project totals in invoices"));
    m_projectWord = PrefsControlTables::MemberBox(12, QStringLiteral("Use \"Project\" for project total label"), this);

    auto* backgroundLabel = new QLabel(QStringLiteral("Default invoice background PDF file"), this);
    backgroundLabel->setWordWrap(true);
    m_background = new FilePathContainer(this);
    m_background->init(PrefsControlTables::PdfTypeName());
    m_background->setFocusPolicy(Qt::NoFocus);
    m_none = new QPushButton(QStringLiteral("None"), this);
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_none);
    buttons->addWidget(m_browse);
    m_backgroundFirstPage = PrefsControlTables::MemberBox(13, QStringLiteral("Background on first page only"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(amountRow);
    layout->addWidget(m_includeClientNames);
    layout->addLayout(omitRow);
    layout->addWidget(m_headerFirstPage);
    layout->addWidget(m_omitProjectTotals);
    layout->addWidget(m_projectWord);
    layout->addWidget(backgroundLabel);
    layout->addWidget(m_background);
    layout->addLayout(buttons);
    layout->addWidget(m_backgroundFirstPage);
    layout->addStretch();

    connect(m_none, &QPushButton::clicked, this,
            [this] { TrailHandler("PrefsWin.InvBkgFileBtn().Action", [&] { SetInvBkgdFile({}); }); });
    connect(m_browse, &QPushButton::clicked, this,
            [this] { TrailHandler("PrefsWin.InvBkgFileBtn().Action", [&] { browse(); }); });
    connect(m_background, &FilePathContainer::HandleFileDrop, this, [this](const QString& file) {
        TrailHandler("PrefsWin.InvBkgdPDFFile.HandleFileDrop", [&] { SetInvBkgdFile(file); });
    });
    PrefBinding::Follow(this, {PrefBinding::Of(Prefs::kInvoiceBackground)},
                        [this] { TrailHandler("PrefsWin.SetInvBkgdFile", [&] { showBackground(); }); });
}

void InvoicePrintingPage::Fill()
{
    Trail("PrefsWin.InvoicePrinting.Fill", [&] { showBackground(); });
}

void InvoicePrintingPage::showBackground()
{
    // A file out of reach now is still the setting: shown as such, kept.
    const StoredFile stored = StoredFile::Of(Prefs::kInvoiceBackground);
    m_background->SetFile(stored.DisplayText());
    m_backgroundFirstPage->setEnabled(!stored.path.isEmpty());
}

void InvoicePrintingPage::SetInvBkgdFile(const QString& file)
{
    Trail("PrefsWin.SetInvBkgdFile", [&] {
        if (!file.isEmpty() && !(QFileInfo(file).isFile() && m_background->Accepts(file))) {
            Globals::MyAlert(QStringLiteral("\u201C%1\u201D is not a PDF file.").arg(QFileInfo(file).fileName()));
            return;
        }
        Prefs::Store(Prefs::kInvoiceBackground, StoredLocations::SaveInfo(file));
        showBackground();
    });
}

void InvoicePrintingPage::browse()
{
    // A cancelled choice keeps the file there is.
    const QString file = Utilities::GetOpenFile(PrefsControlTables::PdfTypeName(),
                                                QStringLiteral("Choose a default PDF file for invoice backgrounds"));
    if (!file.isEmpty())
        SetInvBkgdFile(file);
}

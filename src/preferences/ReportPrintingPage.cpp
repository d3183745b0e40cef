#include "preferences/ReportPrintingPage.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/StoredFile.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReportPrintingPage::ReportPrintingPage(QWidget* parent)
    : PrefsPage(12, parent),
      m_headerFirst(PrefsControlTables::MemberBox(3, QStringLiteral("Print header only on first page"), this,
                                                  QStringLiteral("Show header only on first page of reports"))),
      m_file(new FilePathContainer(this)),
      m_none(new QPushButton(QStringLiteral("None"), this)),
      m_browse(new QPushButton(QStringLiteral("Browse"), this)),
      m_backgroundFirst(PrefsControlTables::MemberBox(4, QStringLiteral("Background on first page only"), this)),
      m_wrapNotes(PrefsControlTables::MemberBox(
          5, QStringLiteral("Wrap Notes columns by default"), this,
          QStringLiteral("Sets Notes column in default report and invoice layouts to wrap"))),
      m_projectWord(
          PrefsControlTables::MemberBox(6, QStringLiteral("Use \"Project\" for project total label"), this)),
      m_businessInfo(new QCheckBox(QStringLiteral("Include \"business info\" field in default layouts"), this)),
      m_author(new QLineEdit(this))
{
    m_file->setObjectName(QStringLiteral("RptBkgdPDFFile"));
    m_file->init(PrefsControlTables::PdfTypeName());
    m_file->setMinimumSize(295, 71);
    m_author->setObjectName(QStringLiteral("PDFAuthorFld"));
    auto* heading = new QLabel(QStringLiteral("Default report background PDF file"), this);
    heading->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_headerFirst);
    column->addSpacing(20);
    column->addWidget(heading);
    column->addWidget(m_file);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_none);
    buttons->addWidget(m_browse);
    column->addLayout(buttons);
    column->addWidget(m_backgroundFirst);
    column->addWidget(m_wrapNotes);
    column->addWidget(m_projectWord);
    column->addWidget(m_businessInfo);
    column->addSpacing(12);
    // Written into every report PDF's properties; otherwise reachable only
    // by editing the preferences file.
    auto* author = new QFormLayout;
    author->addRow(QStringLiteral("PDF author:"), m_author);
    column->addLayout(author);
    column->addStretch(1);

    PrefBinding::Check(m_businessInfo, Prefs::kIncludeBusinessInfo);
    PrefBinding::Text(m_author, Prefs::kReportPDFAuthor);

    connect(m_none, &QPushButton::clicked, this,
            [this] { TrailHandler("PrefsWin.RptBkgFileBtn().Action", [&] { setBackground({}); }); });
    connect(m_browse, &QPushButton::clicked, this,
            [this] { TrailHandler("PrefsWin.RptBkgFileBtn().Action", [&] { browse(); }); });
    connect(m_file, &FilePathContainer::HandleFileDrop, this, [this](const QString& file) {
        TrailHandler("PrefsWin.RptBkgdPDFFile.HandleFileDrop", [&] { setBackground(file); });
    });
    PrefBinding::Follow(m_file, {PrefBinding::Of(Prefs::kReportBackground)}, [this] { showBackground(); });
}

void ReportPrintingPage::Fill()
{
    Trail("PrefsWin.SetRptBkgdFile", [&] { showBackground(); });
}

void ReportPrintingPage::showBackground()
{
    // Shown as it is stored: a file out of reach now stays the setting.
    m_file->SetFile(StoredFile::Of(Prefs::kReportBackground).DisplayText());
    m_backgroundFirst->setEnabled(!Prefs::StringPrefs(Prefs::kReportBackground).isEmpty());
}

void ReportPrintingPage::setBackground(const QString& file)
{
    Trail("PrefsWin.SetRptBkgdFile", [&] {
        Prefs::Store(Prefs::kReportBackground, StoredLocations::SaveInfo(file));
        showBackground();
    });
}

void ReportPrintingPage::browse()
{
    const QString file =
        Utilities::CurrentFileChooser().OpenFile(AppFileTypes::NameFilters(PrefsControlTables::PdfTypeName()),
                                                 QStringLiteral("Choose a default PDF file for report backgrounds"));
    // Cancel keeps the file there was.
    if (!file.isEmpty())
        setBackground(file);
}

#pragma once

// Shared by the template tests: reports laid out with every stored value
// set, a listing of those values for comparison, template texts and the
// golden files.

#include "core/PageSetupText.h"
#include "core/UtilitiesNumbers.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QPageLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace TemplateTest {

// The printable invoice list as far as the template cares: a report that
// says it is one.
class InvoiceListReport : public ReportControl {
public:
    using ReportControl::ReportControl;
    [[nodiscard]] bool IsInvoiceReport() const override { return true; }
};

inline QString LetterSetup()
{
    return PageSetupText::FromLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                 QMarginsF(36, 36, 36, 36), QPageLayout::Point));
}

using LayoutTest::AddRow;

// Every report-level value a template stores, set to values that are
// neither defaults nor outside the page.
inline void FillLayout(ReportControl& r)
{
    r.RType = ReportType::Project;
    r.Page.TextFont = QStringLiteral("DejaVu Sans");
    r.Page.FontSize = 10;
    r.Page.ColumnTextLeading = 13;
    r.Page.FieldFont = QStringLiteral("DejaVu Serif");
    r.Page.FieldSize = 11;
    r.Page.LeftMargin = 30;
    r.Page.BodyLabelLeft = 42;
    r.Page.FooterHeight = 60;
    r.Page.HeaderHeight = 150;
    r.Page.ShowHeaderLine = true;
    r.Page.HeaderLineWidth = 2;
    r.Page.HeaderLineColor = QColor(0x12, 0x34, 0x56);
    r.Page.FirstGroupOffset = 14;
    r.Page.InterProjectOffset = 28;
    r.Page.PageCountType = 3;
    r.Page.PrintDateType = 2;
    r.Page.HeaderOnFirstPageOnly = true;
    r.Page.BackgroundOnFirstPageOnly = false;
    r.DisplayClientInProjectNames = true;
    r.Page.IncludeColumnLabels = false;
    r.Page.ColumnLabelTextColor = QColor(0x80, 0, 0x40);
    r.Page.TitleLeft = 200;
    r.Page.TitleTop = 20;
    r.Page.TitleWidth = 240;
    r.Page.TitleHeight = 36;
    r.Page.TitleSize = 18;
    r.Page.TitleFont = QStringLiteral("DejaVu Sans Mono");
    r.Title(QStringLiteral("Monthly \"summary\" & <totals>\nsecond line"));
    r.Page.TitleBold = true;
    r.Page.TitleItalic = false;
    r.Page.TitleUnderline = true;
    r.Page.TitleTextColor = QColor(0, 0x66, 0xcc);
    r.Page.TitleLineSpacing = 4;
    r.Page.ShowLabels = true;
    r.Page.PageSetupString = LetterSetup();

    QList<GridColumnSpec>& grid = r.Layout().columns;
    AddRow(grid, {"7", "Date", "60", "0", "0", "0"});
    AddRow(grid, {"14", "Notes", "250", "0", "1", "0"});
    AddRow(grid, {"13", "Hours", "50", "2", "0", "1"});
    r.Layout().gridLeft = 30;

    QList<FieldSpec>& fields = r.Layout().fields;
    //             id   label      left   top   width  height font    size  b    i    u    part showlabel fieldtext
    AddRow(fields, {"9", "Client", "80", "50", "200", "14", "Geneva", "10", "1", "0", "0", "H", "1", "",
                    // valign textcolor fillcolor filled textalign linewidth linecolor h v spacing labelalign plain
                    "0", "0", "16777215", "0", "0", "0", "0", "2", "1", "0", "1", "0"});
    AddRow(fields, {"-1", "", "300", "10", "180", "40", "Geneva", "9", "0", "1", "0", "F", "0",
                    "Thank you & \"welcome\" <b>", "1", "255", "65280", "1", "1", "1", "8421504", "0", "0", "2",
                    "0", "1"});
    AddRow(fields, {"82", "Due on <<Date>>", "120", "10", "300", "14", "Geneva", "10", "0", "0", "1", "F", "3", "",
                    "0", "0", "0", "0", "2", "0", "0", "0", "0", "0", "0", "0"});
    AddRow(fields, {"34", "Range", "120", "70", "200", "0", "", "", "0", "0", "0", "H", "0", "", "", "", "", "",
                    "", "", "", "", "", "", "", ""});

    QList<DrawItemSpec>& items = r.Layout().drawItems;
    AddRow(items, {"1001", "20", "140", "572", "0", "H", "0", "0", "1", "0", "HLine"});
    AddRow(items, {"1002", "20", "5", "200", "30", "F", "15658734", "1", "2", "255", "FilledRect"});
}

// The values a template stores, one "name=value" text each, the grid
// columns, fields and drawn items value by value, numbered as table cells
// from 1 (the grid's left margin as cell (0, 0)).
inline QStringList StoredValues(const ReportControl& r)
{
    const auto colour = [](const QColor& c) { return QString::number(Utilities::ColorToNum(c), 'f', 0); };
    QStringList v{"RType=" + QString::number(StoredNumber(r.RType)),
                  "TextFont=" + r.Page.TextFont,
                  "FontSize=" + QString::number(r.Page.FontSize),
                  "ColumnTextLeading=" + QString::number(r.Page.ColumnTextLeading),
                  "FieldFont=" + r.Page.FieldFont,
                  "FieldSize=" + QString::number(r.Page.FieldSize),
                  "LeftMargin=" + QString::number(r.Page.LeftMargin),
                  "BodyLabelLeft=" + QString::number(r.Page.BodyLabelLeft),
                  "FooterHeight=" + QString::number(r.Page.FooterHeight),
                  "HeaderHeight=" + QString::number(r.Page.HeaderHeight),
                  "ShowHeaderLine=" + QString::number(r.Page.ShowHeaderLine),
                  "HeaderLineWidth=" + QString::number(r.Page.HeaderLineWidth),
                  "HeaderLineColor=" + colour(r.Page.HeaderLineColor),
                  "FirstGroupOffset=" + QString::number(r.Page.FirstGroupOffset),
                  "InterProjectOffset=" + QString::number(r.Page.InterProjectOffset),
                  "PageCountType=" + QString::number(r.Page.PageCountType),
                  "PrintDateType=" + QString::number(r.Page.PrintDateType),
                  "HeaderOnFirstPageOnly=" + QString::number(r.Page.HeaderOnFirstPageOnly),
                  "BackgroundOnFirstPageOnly=" + QString::number(r.Page.BackgroundOnFirstPageOnly),
                  "DisplayClientInProjectNames=" + QString::number(r.DisplayClientInProjectNames),
                  "IncludeColumnLabels=" + QString::number(r.Page.IncludeColumnLabels),
                  "ColumnLabelTextColor=" + colour(r.Page.ColumnLabelTextColor),
                  "TitleLeft=" + QString::number(r.Page.TitleLeft),
                  "TitleTop=" + QString::number(r.Page.TitleTop),
                  "TitleWidth=" + QString::number(r.Page.TitleWidth),
                  "TitleHeight=" + QString::number(r.Page.TitleHeight),
                  "TitleSize=" + QString::number(r.Page.TitleSize),
                  "TitleFont=" + r.Page.TitleFont,
                  "Title=" + r.Title(),
                  "TitleBold=" + QString::number(r.Page.TitleBold),
                  "TitleItalic=" + QString::number(r.Page.TitleItalic),
                  "TitleUnderline=" + QString::number(r.Page.TitleUnderline),
                  "TitleTextColor=" + colour(r.Page.TitleTextColor),
                  "TitleLineSpacing=" + QString::number(r.Page.TitleLineSpacing),
                  "ShowLabels=" + QString::number(r.Page.ShowLabels),
                  "LogoFile=" + r.Page.LogoFile,
                  "LogoLayer=" + QString::number(r.Page.LogoLayer),
                  "LogoScale=" + QString::number(r.Page.LogoScale),
                  "LogoTop=" + QString::number(r.Page.LogoTop),
                  "LogoLeft=" + QString::number(r.Page.LogoLeft),
                  "BackgroundFile=" + r.Page.BackgroundFile,
                  "PageSetupString=" + r.Page.PageSetupString};
    if (const InvoiceLayoutOptions* o = r.InvoiceOptions()) {
        v << "AmountDueLocation=" + QString::number(o->AmountDueLocation)
          << "OmitInvoiceDate=" + QString::number(o->OmitInvoiceDate)
          << "OmitInvoiceNumber=" + QString::number(o->OmitInvoiceNumber)
          << "OmitProjectTotals=" + QString::number(o->OmitProjectTotals);
    }
    const auto table = [&v](const char* name, const auto& specs, int columns, const QString& cell00) {
        v << QStringLiteral("%1 rows=%2 columns=%3").arg(QLatin1String(name)).arg(specs.size()).arg(columns);
        v << QStringLiteral("%1(0,0)=%2").arg(QLatin1String(name), cell00);
        for (qsizetype row = 0; row < specs.size(); ++row) {
            const QStringList cells = LayoutTest::Cells(specs.at(row));
            for (int column = 1; column <= columns; ++column)
                v << QStringLiteral("%1(%2,%3)=%4")
                         .arg(QLatin1String(name))
                         .arg(row + 1)
                         .arg(column)
                         .arg(cells.value(column - 1));
        }
    };
    const ReportLayout& layout = r.Layout();
    table("GridSpecs", layout.columns, 6, layout.gridLeft.Text());
    table("FldSpecs", layout.fields, 26, QString());
    table("DrawItemSpecs", layout.drawItems, 11, QString());
    return v;
}

// One element of a written file: its name and its attributes in order.
struct WrittenElement {
    QString name;
    QList<QPair<QString, QString>> attributes;
    [[nodiscard]] QStringList Names() const
    {
        QStringList names;
        for (const auto& a : attributes)
            names << a.first;
        return names;
    }
    [[nodiscard]] QString Value(const QString& attributeName) const
    {
        for (const auto& a : attributes)
            if (a.first == attributeName)
                return a.second;
        return {};
    }
    [[nodiscard]] bool Has(const QString& attributeName) const { return Names().contains(attributeName); }
};

// The elements of a written file in document order, the root first.
inline QList<WrittenElement> ReadElements(const QString& path)
{
    QList<WrittenElement> elements;
    QXmlStreamReader reader(TempFolders::ReadAll(path));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        WrittenElement e{reader.name().toString(), {}};
        for (const QXmlStreamAttribute& a : reader.attributes())
            e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
        elements.append(e);
    }
    EXPECT_FALSE(reader.hasError()) << qPrintable(path) << ": " << qPrintable(reader.errorString());
    return elements;
}

// A template text with the root's attributes and the children given.
inline QByteArray TemplateText(const QString& rootAttributes, const QString& children = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root %1>%2</root>\n")
        .arg(rootAttributes, children)
        .toUtf8();
}

inline QString Base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Runs xmllint --noout on the file when the tool is installed; the run
// must pass.
inline void ExpectWellFormed(const QString& path)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return;
    QProcess run;
    run.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << qPrintable(path) << ": " << run.readAllStandardError().toStdString();
}

inline QString GoldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../reports/engine/golden/") + name);
}

} // namespace TemplateTest

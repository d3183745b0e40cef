/*
 * Builds reports with known layouts, turns their stored values into text lines, and reads written
 * template files back as flat element lists. FillLayout and StoredValues are the two ends of a
 * round trip: a test fills one report, saves it, reads the file into a fresh report and compares
 * the two listings, so a mismatch names the value that differs. ReadElements looks at the file
 * itself instead, keeping attribute order so that tests can check what is written and in what
 * order. The helpers share no state. Those that make gtest checks record failures in the test that
 * is running, but a fatal check ends just the helper and not its caller.
 */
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
    // This answer changes how the title is read: with it, the template's title replaces the
    // report's own outside a print job too, and a template without a title leaves the report's
    // title empty.
    [[nodiscard]] bool IsInvoiceReport() const override { return true; }
};

// Gives the page setup text of a portrait Letter page with margins of 36 points, half an inch.
// Tests use it both as a value to store and as the old value that must survive an unreadable page
// setup.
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
    // A caller that needs another type must set it after FillLayout, as the golden invoice does
    // with Summary.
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
    // The three channels differ, so a swap of red and blue on the way to the file or back would
    // show; a grey would hide it.
    r.Page.HeaderLineColor = QColor(0x12, 0x34, 0x56);
    r.Page.FirstGroupOffset = 14;
    r.Page.InterProjectOffset = 28;
    r.Page.PageCountType = 3;
    r.Page.PrintDateType = 2;
    // The two first-page flags get opposite values, so that reading one into the other is noticed.
    // The bold and italic flags of the title differ for the same purpose.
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
    // Quotes, the ampersand and angle brackets have to be escaped in an XML attribute. The line
    // break must be written as a character reference, since an XML reader turns a bare one in an
    // attribute into a space.
    r.Title(QStringLiteral("Monthly \"summary\" & <totals>\nsecond line"));
    r.Page.TitleBold = true;
    r.Page.TitleItalic = false;
    r.Page.TitleUnderline = true;
    r.Page.TitleTextColor = QColor(0, 0x66, 0xcc);
    r.Page.TitleLineSpacing = 4;
    r.Page.ShowLabels = true;
    r.Page.PageSetupString = LetterSetup();

    // The cells of a column row are id, name, width, align, wrap and subtotal. Wrap is set in the
    // second row alone and subtotal in the third alone, so the two can't trade places unnoticed.
    QList<GridColumnSpec>& grid = r.Layout().columns;
    AddRow(grid, {QStringLiteral("7"), QStringLiteral("Date"), QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    AddRow(grid, {QStringLiteral("14"), QStringLiteral("Notes"), QStringLiteral("250"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
    AddRow(grid, {QStringLiteral("13"), QStringLiteral("Hours"), QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")});
    // Must equal Page.LeftMargin above. Reading a template sets gridLeft from the leftmargin
    // attribute, so with two different numbers the listing of the report read back would not match
    // this one.
    r.Layout().gridLeft = 30;

    QList<FieldSpec>& fields = r.Layout().fields;
    //             id   label      left   top   width  height font    size  b    i    u    part showlabel fieldtext
    AddRow(fields, {QStringLiteral("9"), QStringLiteral("Client"), QStringLiteral("80"), QStringLiteral("50"), QStringLiteral("200"), QStringLiteral("14"), QStringLiteral("Geneva"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("H"), QStringLiteral("1"), QStringLiteral(""),
                    // valign textcolor fillcolor filled textalign linewidth linecolor h v spacing labelalign plain
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("16777215"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
    // The counterpart of the first row: an empty label, a field text with characters XML must
    // escape, and the opposite bold, italic and filled flags, along with other colours and
    // alignments.
    AddRow(fields, {QStringLiteral("-1"), QStringLiteral(""), QStringLiteral("300"), QStringLiteral("10"), QStringLiteral("180"), QStringLiteral("40"), QStringLiteral("Geneva"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("F"), QStringLiteral("0"),
                    QStringLiteral("Thank you & \"welcome\" <b>"), QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("65280"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("8421504"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"),
                    QStringLiteral("0"), QStringLiteral("1")});
    // The field text stays empty because a field with id 82 is written without one; any text put
    // here would be missing after the round trip. The label has angle brackets that must come back
    // as they are.
    AddRow(fields, {QStringLiteral("82"), QStringLiteral("Due on <<Date>>"), QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("300"), QStringLiteral("14"), QStringLiteral("Geneva"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("3"), QStringLiteral(""),
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    // Covers empty cells. They are left out of the file as attributes and must read back as empty
    // text, not as 0. The height of 0 must also survive as a written value.
    AddRow(fields, {QStringLiteral("34"), QStringLiteral("Range"), QStringLiteral("120"), QStringLiteral("70"), QStringLiteral("200"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("H"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                    QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")});

    QList<DrawItemSpec>& items = r.Layout().drawItems;
    // The cells are id, left, top, width, height, section, fill colour, filled, line width, line
    // colour and type name. This line has a height of 0, and the next item has a fill and a line
    // of width 2.
    AddRow(items, {QStringLiteral("1001"), QStringLiteral("20"), QStringLiteral("140"), QStringLiteral("572"), QStringLiteral("0"), QStringLiteral("H"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("HLine")});
    AddRow(items, {QStringLiteral("1002"), QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("200"), QStringLiteral("30"), QStringLiteral("F"), QStringLiteral("15658734"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"), QStringLiteral("FilledRect")});
}

// The values a template stores, one "name=value" text each, the grid
// columns, fields and drawn items value by value, numbered as table cells
// from 1 (the grid's left margin as cell (0, 0)).
inline QStringList StoredValues(const ReportControl& r)
{
    // Fixed notation with no decimals keeps the number whole. The default format of
    // QString::number for a double has six significant digits and would list 16711680 as
    // 1.67117e+07, so that close colours would look equal.
    const auto colour = [](const QColor& c) { return QString::number(Utilities::ColorToNum(c), 'f', 0); };
    // The name in front of each value lets a failed comparison of two lists say which value
    // differs. Flags are listed as 0 or 1. A value added to the template should be added here too,
    // or the round trip tests won't notice its loss.
    QStringList v{QStringLiteral("RType=") + QString::number(StoredNumber(r.RType)),
                  QStringLiteral("TextFont=") + r.Page.TextFont,
                  QStringLiteral("FontSize=") + QString::number(r.Page.FontSize),
                  QStringLiteral("ColumnTextLeading=") + QString::number(r.Page.ColumnTextLeading),
                  QStringLiteral("FieldFont=") + r.Page.FieldFont,
                  QStringLiteral("FieldSize=") + QString::number(r.Page.FieldSize),
                  QStringLiteral("LeftMargin=") + QString::number(r.Page.LeftMargin),
                  QStringLiteral("BodyLabelLeft=") + QString::number(r.Page.BodyLabelLeft),
                  QStringLiteral("FooterHeight=") + QString::number(r.Page.FooterHeight),
                  QStringLiteral("HeaderHeight=") + QString::number(r.Page.HeaderHeight),
                  QStringLiteral("ShowHeaderLine=") + QString::number(r.Page.ShowHeaderLine),
                  QStringLiteral("HeaderLineWidth=") + QString::number(r.Page.HeaderLineWidth),
                  QStringLiteral("HeaderLineColor=") + colour(r.Page.HeaderLineColor),
                  QStringLiteral("FirstGroupOffset=") + QString::number(r.Page.FirstGroupOffset),
                  QStringLiteral("InterProjectOffset=") + QString::number(r.Page.InterProjectOffset),
                  QStringLiteral("PageCountType=") + QString::number(r.Page.PageCountType),
                  QStringLiteral("PrintDateType=") + QString::number(r.Page.PrintDateType),
                  QStringLiteral("HeaderOnFirstPageOnly=") + QString::number(r.Page.HeaderOnFirstPageOnly),
                  QStringLiteral("BackgroundOnFirstPageOnly=") + QString::number(r.Page.BackgroundOnFirstPageOnly),
                  QStringLiteral("DisplayClientInProjectNames=") + QString::number(r.DisplayClientInProjectNames),
                  QStringLiteral("IncludeColumnLabels=") + QString::number(r.Page.IncludeColumnLabels),
                  QStringLiteral("ColumnLabelTextColor=") + colour(r.Page.ColumnLabelTextColor),
                  QStringLiteral("TitleLeft=") + QString::number(r.Page.TitleLeft),
                  QStringLiteral("TitleTop=") + QString::number(r.Page.TitleTop),
                  QStringLiteral("TitleWidth=") + QString::number(r.Page.TitleWidth),
                  QStringLiteral("TitleHeight=") + QString::number(r.Page.TitleHeight),
                  QStringLiteral("TitleSize=") + QString::number(r.Page.TitleSize),
                  QStringLiteral("TitleFont=") + r.Page.TitleFont,
                  QStringLiteral("Title=") + r.Title(),
                  QStringLiteral("TitleBold=") + QString::number(r.Page.TitleBold),
                  QStringLiteral("TitleItalic=") + QString::number(r.Page.TitleItalic),
                  QStringLiteral("TitleUnderline=") + QString::number(r.Page.TitleUnderline),
                  QStringLiteral("TitleTextColor=") + colour(r.Page.TitleTextColor),
                  QStringLiteral("TitleLineSpacing=") + QString::number(r.Page.TitleLineSpacing),
                  QStringLiteral("ShowLabels=") + QString::number(r.Page.ShowLabels),
                  QStringLiteral("LogoFile=") + r.Page.LogoFile,
                  QStringLiteral("LogoLayer=") + QString::number(r.Page.LogoLayer),
                  QStringLiteral("LogoScale=") + QString::number(r.Page.LogoScale),
                  QStringLiteral("LogoTop=") + QString::number(r.Page.LogoTop),
                  QStringLiteral("LogoLeft=") + QString::number(r.Page.LogoLeft),
                  QStringLiteral("BackgroundFile=") + r.Page.BackgroundFile,
                  QStringLiteral("PageSetupString=") + r.Page.PageSetupString};
    // A report whose InvoiceOptions gives null has no such lines, so its list is shorter than that
    // of a report with options.
    if (const InvoiceLayoutOptions* o = r.InvoiceOptions()) {
        v << QStringLiteral("AmountDueLocation=") + QString::number(o->AmountDueLocation)
          << QStringLiteral("OmitInvoiceDate=") + QString::number(o->OmitInvoiceDate)
          << QStringLiteral("OmitInvoiceNumber=") + QString::number(o->OmitInvoiceNumber)
          << QStringLiteral("OmitProjectTotals=") + QString::number(o->OmitProjectTotals);
    }
    // Appends one table to v, which it holds by reference. The row count comes first, so a lost or
    // extra row shows by itself. The third column row of FillLayout, for example, ends with the
    // line "GridSpecs(3,6)=1".
    const auto table = [&v](const char* name, const auto& specs, int columns, const QString& cell00) {
        v << QStringLiteral("%1 rows=%2 columns=%3").arg(QLatin1String(name)).arg(specs.size()).arg(columns);
        v << QStringLiteral("%1(0,0)=%2").arg(QLatin1String(name), cell00);
        for (qsizetype row = 0; row < specs.size(); ++row) {
            const QStringList cells = LayoutTest::Cells(specs.at(row));
            // Columns count from 1 here but the cell list from 0. A row with fewer cells lists the
            // rest as empty, because value() gives an empty string past the end. The cell text
            // goes in with the last arg call, so a percent sign and digit inside it aren't taken
            // for a placeholder.
            for (int column = 1; column <= columns; ++column)
                v << QStringLiteral("%1(%2,%3)=%4")
                         .arg(QLatin1String(name))
                         .arg(row + 1)
                         .arg(column)
                         .arg(cells.value(column - 1));
        }
    };
    const ReportLayout& layout = r.Layout();
    // The column counts are those of the attributes a column, a field and a drawn item have in the
    // file. With too small a count the last values would drop out of the comparison without a
    // failure.
    table("GridSpecs", layout.columns, 6, layout.gridLeft.Text());
    table("FldSpecs", layout.fields, 26, QString());
    table("DrawItemSpecs", layout.drawItems, 11, QString());
    return v;
}

// One element of a written file: its name and its attributes in order.
struct WrittenElement {
    QString name;
    // A list of pairs and not a map, because tests compare the order in which attributes are
    // written.
    QList<QPair<QString, QString>> attributes;
    [[nodiscard]] QStringList Names() const
    {
        QStringList names;
        for (const auto& a : attributes)
            names << a.first;
        return names;
    }
    // Gives an empty string for an absent attribute as well as for an empty one. Use Has where
    // that difference matters.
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
        // Start tags at any depth are taken, so the result is flat: the root is at index 0 and its
        // first child at 1. Text, comments and end tags are skipped.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        WrittenElement e{reader.name().toString(), {}};
        for (const QXmlStreamAttribute& a : reader.attributes())
            e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
        elements.append(e);
    }
    // The loop also stops at an XML error, so a malformed file gives the elements before the error
    // and a failed check. It is an EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    EXPECT_FALSE(reader.hasError()) << qPrintable(path) << ": " << qPrintable(reader.errorString());
    return elements;
}

// A template text with the root's attributes and the children given.
inline QByteArray TemplateText(const QString& rootAttributes, const QString& children = {})
{
    // Nothing is escaped, so callers pass finished XML. Both texts go in with one arg call, which
    // leaves a "%2" within the attributes alone.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root %1>%2</root>\n")
        .arg(rootAttributes, children)
        .toUtf8();
}

// The form in which a template's pagesetup attribute holds its text.
inline QString Base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Runs xmllint --noout on the file when the tool is installed; the run
// must pass.
inline void ExpectWellFormed(const QString& path)
{
    // On a machine without the tool the check is skipped and the test goes on.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return;
    QProcess run;
    // The --nonet option keeps xmllint from fetching anything over the network, so the result
    // depends on the file alone.
    run.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << qPrintable(path) << ": " << run.readAllStandardError().toStdString();
}

inline QString GoldenPath(const QString& name)
{
    // The macro is a string literal that joins with the text after it. cleanPath then removes the
    // step up, so "/t/fixtures/../reports/engine/golden/a.xml" becomes
    // "/t/reports/engine/golden/a.xml".
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../reports/engine/golden/") + name);
}

} // namespace TemplateTest

// What a template save writes reads back: a template of many fields the
// reader took saves to a file the reader takes again, a save the reader
// would refuse is never written, attributes at their defaults are left out
// and read back as those defaults, and no field is lost to an id written
// twice.

#include "ReportTemplateTestSupport.h"

#include "core/Prefs.h"
#include "core/WriteFailure.h"
#include "reports/engine/ReportTemplateFile.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace TemplateTest;

namespace {

class ReportTemplateSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    void TearDown() override { Prefs::ResetArrays(); }

    QString Path(const QString& name) const { return folders.Root() + QLatin1Char('/') + name; }

    // The fields of a written file.
    static QList<WrittenElement> WrittenFields(const QString& path)
    {
        QList<WrittenElement> fields;
        for (const WrittenElement& e : ReadElements(path))
            if (e.name == QStringLiteral("field"))
                fields.append(e);
        return fields;
    }

    TempFolders folders;
};

// A report with one field of the label given, the report's other values
// those of FillLayout.
void OneLabelledField(ReportControl& report, const QString& label)
{
    TemplateTest::FillLayout(report);
    report.Page.PageSetupString.clear();
    report.Layout().fields = {LayoutTest::Field({QStringLiteral("5"), label, QStringLiteral("1")}, false)};
}

} // namespace

TEST_F(ReportTemplateSaveTest, ATemplateOfManyFieldsSavesToAFileItsReaderReadsAgain)
{
    // 14,500 fields of an id and a left alone, some 450 KB: a save that
    // gave every attribute of every field made some 4.4 MB of them, which
    // the reader refuses.
    QString children;
    for (int id = 1; id <= 14500; ++id)
        children += QStringLiteral("<field id=\"%1\" left=\"1\"/>\n").arg(id);
    const QByteArray text = TemplateText(QStringLiteral(R"(fontsize="10")"), children);
    ASSERT_TRUE(TempFolders::WriteAll(Path(QStringLiteral("many.xml")), text));

    for (const bool invoice : {false, true}) {
        SCOPED_TRACE(invoice ? "invoice" : "report");
        std::unique_ptr<ReportControl> report =
            invoice ? std::unique_ptr<ReportControl>(std::make_unique<Invoice>(1)) : std::make_unique<ReportControl>(1);
        report->isPrintJob = true;
        report->TemplateFile = Path(QStringLiteral("many.xml"));
        ASSERT_TRUE(report->ReadReportTemplateFile());
        const qsizetype fields = report->Layout().fields.size();
        ASSERT_GE(fields, 14500);

        ScriptedPrompter::Scope prompter;
        QString saved;
        ASSERT_TRUE(report->SaveReportTemplate(Path(QStringLiteral("saved.xml")), &saved));
        EXPECT_TRUE(prompter->Log().empty());
        EXPECT_LE(QFileInfo(saved).size(), 2 * text.size());

        std::unique_ptr<ReportControl> again =
            invoice ? std::unique_ptr<ReportControl>(std::make_unique<Invoice>(1)) : std::make_unique<ReportControl>(1);
        again->isPrintJob = true;
        again->TemplateFile = saved;
        ASSERT_TRUE(again->ReadReportTemplateFile());
        EXPECT_EQ(again->Layout().fields.size(), fields);
        EXPECT_EQ(again->ReportTemplateBytes(), report->ReportTemplateBytes());
    }
}

TEST_F(ReportTemplateSaveTest, ASaveIsWrittenUpToTheReadersBoundAndRefusedPastIt)
{
    // The label's length that makes the save exactly as large as the bound.
    ReportControl probe(1);
    OneLabelledField(probe, QStringLiteral("x"));
    const qsizetype fill = 1 + ReportTemplateFile::kMaxTemplateBytes - probe.ReportTemplateBytes().size();
    ASSERT_GT(fill, 1);

    const QString file = Path(QStringLiteral("Monthly.xml"));
    ReportControl old(1);
    OneLabelledField(old, QStringLiteral("the old one"));
    ASSERT_TRUE(old.SaveReportTemplate(file));
    const QByteArray oldBytes = TempFolders::ReadAll(file);

    const struct {
        const char* what;
        qsizetype label;
        bool written;
    } cases[] = {{"at the bound", fill, true}, {"a byte over it", fill + 1, false}, {"far over it", 3 * fill, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TempFolders::WriteAll(file, oldBytes));
        ReportControl report(1);
        OneLabelledField(report, QString(c.label, QLatin1Char('y')));
        ScriptedPrompter::Scope prompter;
        QString saved = QStringLiteral("untouched");
        bool told = false;
        EXPECT_EQ(report.SaveReportTemplate(file, &saved, &told), c.written);
        EXPECT_EQ(told, !c.written);
        if (c.written) {
            EXPECT_EQ(QFileInfo(file).size(), ReportTemplateFile::kMaxTemplateBytes);
            EXPECT_TRUE(prompter->Log().empty());
            ReportControl again(1);
            again.TemplateFile = file;
            ASSERT_TRUE(again.ReadReportTemplateFile());
            ASSERT_EQ(again.Layout().fields.size(), 1);
            EXPECT_EQ(again.Layout().fields.front().label.size(), c.label);
            continue;
        }
        // Nothing written, the old file whole, no snapshot, and the user
        // told which template and why.
        EXPECT_EQ(TempFolders::ReadAll(file), oldBytes);
        EXPECT_EQ(saved, QStringLiteral("untouched"));
        EXPECT_EQ(report.Settings(), nullptr);
        EXPECT_EQ(QDir(folders.Root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Monthly.xml")});
        ASSERT_EQ(prompter->Log().size(), 1u);
        const QString message = prompter->Log().front().message;
        EXPECT_TRUE(message.contains(QStringLiteral("\"Monthly\" was not saved"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLocale().toString(4096) + QStringLiteral(" KB"))) << message.toStdString();
        EXPECT_TRUE(message.contains(file)) << message.toStdString();
    }
}

TEST_F(ReportTemplateSaveTest, AttributesAtTheirDefaultsAreLeftOutAndReadBackAsThem)
{
    ReportControl report(1);
    QList<FieldSpec>& fields = report.Layout().fields;
    // A field of an id alone, one of a few values, and one of every value.
    AddRow(fields, {QStringLiteral("5")});
    AddRow(fields, {QStringLiteral("6"), QString(), QString(), QString(), QString(), QStringLiteral("12"), QString(),
                    QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                    QStringLiteral("0"), QStringLiteral("text")});
    QStringList every{QStringLiteral("7")};
    for (int i = 1; i < 26; ++i)
        every << QString::number(i);
    AddRow(fields, every);
    AddRow(report.Layout().columns, {QStringLiteral("13")});
    AddRow(report.Layout().columns, {QStringLiteral("14"), QStringLiteral("Hours"), QStringLiteral("50"),
                                     QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")});
    AddRow(report.Layout().drawItems, {QStringLiteral("1")});
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("defaults.xml"))));

    const QList<WrittenElement> written = WrittenFields(Path(QStringLiteral("defaults.xml")));
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0].Names(), QStringList{QStringLiteral("id")});
    EXPECT_EQ(written[1].Names(),
              (QStringList{QStringLiteral("id"), QStringLiteral("height"), QStringLiteral("bold"),
                           QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("showlabel"),
                           QStringLiteral("fieldtext")}));
    EXPECT_EQ(written[2].Names().size(), 26);
    const QList<WrittenElement> all = ReadElements(Path(QStringLiteral("defaults.xml")));
    EXPECT_EQ(all.value(1).Names(), QStringList{QStringLiteral("id")});
    EXPECT_EQ(all.value(2).Names().size(), 6);
    EXPECT_EQ(all.last().Names(), QStringList{QStringLiteral("id")});

    // Read back, every value is what was saved, a value left out the empty
    // one it was.
    ReportControl again(1);
    again.TemplateFile = Path(QStringLiteral("defaults.xml"));
    ASSERT_TRUE(again.ReadReportTemplateFile());
    const QList<FieldSpec>& read = again.Layout().fields;
    ASSERT_EQ(read.size(), 3);
    for (qsizetype i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const FieldSpec& a = fields.at(i);
        const FieldSpec& b = read.at(i);
        for (const auto member : {&FieldSpec::left, &FieldSpec::top, &FieldSpec::width, &FieldSpec::height,
                                  &FieldSpec::size, &FieldSpec::bold, &FieldSpec::italic, &FieldSpec::underline,
                                  &FieldSpec::showLabel, &FieldSpec::vAlign, &FieldSpec::textColor, &FieldSpec::fillColor,
                                  &FieldSpec::filled, &FieldSpec::textAlign, &FieldSpec::lineWidth,
                                  &FieldSpec::lineColor, &FieldSpec::horzTextOffset, &FieldSpec::vertTextOffset,
                                  &FieldSpec::lineSpacing, &FieldSpec::labelAlign})
            EXPECT_EQ(b.*member, a.*member);
        EXPECT_EQ(b.plainLabel, a.plainLabel);
        for (const auto member : {&FieldSpec::label, &FieldSpec::font, &FieldSpec::part, &FieldSpec::fieldText})
            EXPECT_EQ(b.*member, a.*member);
    }
    const QList<GridColumnSpec>& columns = again.Layout().columns;
    ASSERT_EQ(columns.size(), 2);
    // A column without a width has the reader's 60, as it always had.
    EXPECT_EQ(columns[0].width.Text(), QStringLiteral("60"));
    EXPECT_EQ(columns[0].wrap.Number(), 0);
    EXPECT_EQ(columns[1].wrap.Text(), QStringLiteral("1"));
    EXPECT_EQ(columns[1].name, QStringLiteral("Hours"));
}

TEST_F(ReportTemplateSaveTest, FieldsWhoseIdsAreWrittenAsOneNumberAreWrittenOnceAndReadBackWhole)
{
    // Ids that differ as texts but are written as one number: the first
    // field of each number (the one the window finds by it) is written,
    // once, and read back.
    const struct {
        QStringList ids;
        QStringList labels; // the labels read back, in order
    } cases[] = {
        {{QStringLiteral("x"), QStringLiteral("-0")}, {QStringLiteral("1")}},
        {{QStringLiteral("-0"), QStringLiteral("x")}, {QStringLiteral("1")}},
        {{QStringLiteral("0.5"), QStringLiteral("abc"), QStringLiteral("9")}, {QStringLiteral("1"), QStringLiteral("3")}},
        {{QStringLiteral("7.9"), QStringLiteral("8"), QStringLiteral("7")}, {QStringLiteral("1"), QStringLiteral("2")}},
        {{QStringLiteral("5"), QStringLiteral("5.0"), QStringLiteral("05")}, {QStringLiteral("1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.join(QLatin1Char(' ')).toStdString());
        ReportControl report(1);
        for (qsizetype i = 0; i < c.ids.size(); ++i)
            AddRow(report.Layout().fields, {c.ids.at(i), QString::number(i + 1)});
        ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("ids.xml"))));

        QStringList writtenIDs;
        for (const WrittenElement& e : WrittenFields(Path(QStringLiteral("ids.xml"))))
            writtenIDs << e.Value(QStringLiteral("id"));
        EXPECT_EQ(writtenIDs.removeDuplicates(), 0) << writtenIDs.join(QLatin1Char(' ')).toStdString();

        ReportControl again(1);
        again.TemplateFile = Path(QStringLiteral("ids.xml"));
        ASSERT_TRUE(again.ReadReportTemplateFile());
        QStringList labels;
        for (const FieldSpec& f : again.Layout().fields)
            labels << f.label;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(labels.size(), writtenIDs.size());
    }
}

// A template saved onto a full disk, over an old one and as a new one: the
// user hears which template could not be written and that the disk is full,
// the old file stays whole and nothing half-written is left beside it.
TEST_F(ReportTemplateSaveTest, ASaveOntoAFullDiskNamesTheTemplateAndKeepsTheOldOne)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString kept = disk.Path() + QStringLiteral("/Monthly.xml");
    ReportControl old(1);
    OneLabelledField(old, QStringLiteral("the old one"));
    ASSERT_TRUE(old.SaveReportTemplate(kept));
    const QByteArray oldBytes = TempFolders::ReadAll(kept);
    const QString fresh = disk.Path() + QStringLiteral("/Weekly.xml");
    ASSERT_TRUE(disk.Fill());

    const struct {
        const char* what;
        QString file;
        QString kept;
    } cases[] = {
        {"over a template", kept, QStringLiteral("Nothing was saved: the file keeps the layout it held before.")},
        {"as a new template", fresh, QStringLiteral("Nothing was saved.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportControl report(1);
        OneLabelledField(report, QString(20000, QLatin1Char('y')));
        ScriptedPrompter::Scope prompter;
        bool told = false;
        EXPECT_FALSE(report.SaveReportTemplate(c.file, nullptr, &told));
        EXPECT_TRUE(told);
        EXPECT_EQ(report.Settings(), nullptr);
        EXPECT_EQ(prompter->Messages(),
                  QStringList{WriteFailure::Text(QStringLiteral("There was a problem saving this file."),
                                                 {{QStringLiteral("report layout template"), c.file}},
                                                 WriteFailure::DiskFull(), c.kept)});
        EXPECT_EQ(TempFolders::ReadAll(kept), oldBytes);
        EXPECT_FALSE(QFileInfo::exists(fresh));
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".filler"), QStringLiteral("Monthly.xml")}));
    }
    disk.Free();
    ReportControl report(1);
    OneLabelledField(report, QStringLiteral("the new one"));
    EXPECT_TRUE(report.SaveReportTemplate(fresh));
}

// A template whose field ids differ as text but not as the number a field
// is found by: what the window shows is what a save writes, and a save read
// back gives the layout that was read.
TEST_F(ReportTemplateSaveTest, FieldTwinsOfOneNumberReadAsTheWindowUsesThemAndSaveAsRead)
{
    ASSERT_TRUE(TempFolders::WriteAll(
        Path(QStringLiteral("twins.xml")),
        QByteArrayLiteral("<?xml version=\"1.0\"?><root filetype=\"QM 7.0 Report Template\">"
                          "<field id=\"5\" left=\"10\"/><field id=\"5.0\" left=\"300\"/>"
                          "<field id=\"6\" left=\"20\"/></root>")));
    ReportControl report(1);
    report.TemplateFile = Path(QStringLiteral("twins.xml"));
    ASSERT_TRUE(report.ReadReportTemplateFile());
    const FieldSpec* shown = report.Layout().Field(static_cast<FieldId>(5));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->left.Number(), 10);
    const auto readAs = [](const ReportLayout& layout) {
        QStringList fields;
        for (const FieldSpec& f : layout.fields)
            fields << QStringLiteral("%1@%2").arg(ReportTemplateFile::WholePoints(f.id.Number())).arg(f.left.Number());
        return fields;
    };
    EXPECT_EQ(readAs(report.Layout()), (QStringList{QStringLiteral("5@10"), QStringLiteral("6@20")}));

    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("saved.xml"))));
    QStringList written;
    for (const WrittenElement& e : WrittenFields(Path(QStringLiteral("saved.xml"))))
        written << e.Value(QStringLiteral("id")) + QLatin1Char('@') + e.Value(QStringLiteral("left"));
    EXPECT_EQ(written, (QStringList{QStringLiteral("5@10"), QStringLiteral("6@20")}));
    ReportControl again(1);
    again.TemplateFile = Path(QStringLiteral("saved.xml"));
    ASSERT_TRUE(again.ReadReportTemplateFile());
    EXPECT_EQ(readAs(again.Layout()), readAs(report.Layout()));
}

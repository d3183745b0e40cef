// An update added to a PDF's end: the dictionaries it reads, and files it
// reads or leaves to be written again whole.
#include "reports/output/PDFAppendedUpdate.h"
#include "reports/output/ReportPDFFinisher.h"

#include "PdfCheck.h"
#include "PreviewTestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PDFAppendedUpdate, DictionariesReadAsTheirKeysAndWholeValues)
{
    using Entries = PDFAppendedUpdate::Entries;
    // No entries at all and no dictionary differ: "<< >>" gives an empty list, while an unclosed
    // string, a key that is no name or an array gives nullopt.
    struct Case {
        QByteArray text;
        std::optional<Entries> entries;
    };
    const Case cases[] = {
        {"<< /Size 30 /Info 1 0 R /Root 2 0 R >>", Entries{{"/Size", "30"}, {"/Info", "1 0 R"}, {"/Root", "2 0 R"}}},
        {"<</Title (a (nested) \\) >> string)/Kids[3 0 R 4 0 R]/Box [0 0 612 792]>>",
         Entries{{"/Title", "(a (nested) \\) >> string)"}, {"/Kids", "[3 0 R 4 0 R]"}, {"/Box", "[0 0 612 792]"}}},
        {"<< /ID [<0A1B> <2C3D>] /Sub << /A /B#20C >> % a remark\n /N -1.5 >>",
         Entries{{"/ID", "[<0A1B> <2C3D>]"}, {"/Sub", "<< /A /B#20C >>"}, {"/N", "-1.5"}}},
        {"<< >>", Entries{}},
        {"<< /Open (no end >>", std::nullopt},
        {"<< 12 /Key >>", std::nullopt},
        {"[1 2 3]", std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing text in the output, since the cases share one expectation.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(PDFAppendedUpdate::DictionaryEntries(c.text), c.entries);
    }
    // A text string is written as hex of big-endian UTF-16 after the mark FEFF: "A" gives 0041 and
    // the two UTF-8 bytes of the u with dots become the single unit 00FC.
    EXPECT_EQ(PDFAppendedUpdate::TextString(QString::fromUtf8("A\xc3\xbc")), QByteArray("<FEFF004100FC>"));
}

TEST(PDFAppendedUpdate, AFileChangedBeforeIsLeftToBeWrittenWhole)
{
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(PreviewTestFiles::WriteBytes(plain, PreviewTestFiles::ManyPagePdf(2)));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        PDFAppendedUpdate update;
        // The counterpart to the refusal at the end: a file written in one go is accepted.
        EXPECT_TRUE(update.Read(file));
    }
    // Each author added after the document, the second to a file that
    // holds an update already: both read back, the last one shown.
    const QString once = folder.filePath(QStringLiteral("once.pdf"));
    const QString twice = folder.filePath(QStringLiteral("twice.pdf"));
    ASSERT_TRUE(ReportPDFFinisher::FinishFile(plain, once, QStringLiteral("Ada Author"), QByteArray(), false));
    // The literal is split after \xa9 because the "a" that follows is a hex digit and would be
    // taken into the escape. The last character lies above U+FFFF, so in UTF-16 it needs a pair of
    // units.
    ASSERT_TRUE(ReportPDFFinisher::FinishFile(once, twice, QString::fromUtf8("B\xc3\xa9" "a \xf0\x9f\x93\x8e"),
                                              QByteArray(), false));
    for (const QString& file : {once, twice})
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file)) << file.toStdString();
    EXPECT_EQ(PdfCheck::Info(once, QStringLiteral("Author")), QStringLiteral("Ada Author"));
    EXPECT_EQ(PdfCheck::Info(twice, QStringLiteral("Author")), QString::fromUtf8("B\xc3\xa9" "a \xf0\x9f\x93\x8e"));
    EXPECT_EQ(PdfCheck::Pages(twice), 2);
    QFile file(once);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PDFAppendedUpdate update;
    // Refused because `once` already holds an update, yet finishing that same file into `twice`
    // succeeded above, so a refusal here does not make the finishing fail.
    EXPECT_FALSE(update.Read(file));
}

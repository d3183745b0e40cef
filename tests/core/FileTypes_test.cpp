/*
 * Pins the table of file types and its two uses, building filters for file dialogs and accepting
 * or refusing a path. Each test first creates a Built, which fills the application table and then
 * the picture table. From then on the getters, FindByName, NameFilters and Accepts work on shared
 * FileType objects, so entries can be compared by pointer.
 */
#include "core/AppFileTypes.h"
#include "core/ImageFileTypes.h"

#include "support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// Both tables are static and are filled again by each test, so Initialize must cope with repeated
// calls in one process. A second run that appended its rows would upset the count of 12 in
// TableAsBuilt.
struct Built {
    Built()
    {
        AppFileTypes::Initialize();
        ImageFileTypes::Initialize();
    }
};

} // namespace

TEST(AppFileTypes, TableAsBuilt)
{
    Built built;
    struct Case {
        const FileType* type;
        const char* name;
        const char* extensions;
        const char* macType;
        const char* macCreator;
    };
    const Case cases[] = {
        {AppFileTypes::QuillmarkManagerData(), "Quillmark Manager Data", "qmmd", "QMMD", "QMXE"},
        {AppFileTypes::QuillmarkManagerInvoice(), "Quillmark Manager Invoice", "qmmi", "QMMI", "QMXE"},
        {AppFileTypes::Quillmark90Data(), "Quillmark 7.0 Data", "qm9d", "QM9D", "QM90"},
        {AppFileTypes::Text(), "Text", "txt", "TEXT", "ttxt"},
        {AppFileTypes::Any(), "any", "", "????", "????"},
        {AppFileTypes::ExcelText(), "Excel Text", "txt", "TEXT", "XCEL"},
        {AppFileTypes::appl(), "Application", "app", "APPL", "????"},
        {AppFileTypes::Folder(), "folder", "", "fold", "MACS"},
        {AppFileTypes::Xml(), "xml", "xml", "TEXT", "????"},
        {AppFileTypes::QuickBooksIIF(), "QuickBooks IIF", "iif", "????", "????"},
        {AppFileTypes::AccountEdgeDataFile(), "AccountEdge Data File", "myo", "DATA", "MYOP"},
        {AppFileTypes::Pdf(), "application/pdf", ".pdf", "PDF", "prvw"},
    };
    // Picture types are not counted although Built has set them up too: FindByName finds PNG, yet
    // All() holds just these twelve. ASSERT ends the test before at() can be asked for a missing
    // row.
    ASSERT_EQ(AppFileTypes::All().size(), 12);
    int index = 0;
    for (const Case& c : cases) {
        ASSERT_NE(c.type, nullptr) << c.name;
        EXPECT_EQ(c.type, AppFileTypes::All().at(index++));
        EXPECT_EQ(c.type->Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.type->Extensions(), QString::fromUtf8(c.extensions));
        EXPECT_EQ(c.type->MacType(), QString::fromUtf8(c.macType));
        EXPECT_EQ(c.type->MacCreator(), QString::fromUtf8(c.macCreator));
        EXPECT_EQ(c.type->FilterText(), c.type->Name());
    }
}

TEST(AppFileTypes, GettersShareOneObject)
{
    Built built;
    EXPECT_EQ(AppFileTypes::Text(), AppFileTypes::Text());
    // Lookup ignores case, and an unknown name yields null, which callers have to check.
    EXPECT_EQ(AppFileTypes::FindByName(QStringLiteral("text")), AppFileTypes::Text());
    EXPECT_EQ(AppFileTypes::FindByName(QStringLiteral("PNG"))->MacType(), QStringLiteral("PNGf"));
    EXPECT_EQ(AppFileTypes::FindByName(QStringLiteral("nothing")), nullptr);
}

TEST(ImageFileTypes, AllNamesEveryPictureType)
{
    Built built;
    EXPECT_EQ(ImageFileTypes::All(), QStringLiteral("JPEG;TIFF;PICT;PNG;BMP;"));
    QStringList names;
    for (const FileType* type : ImageFileTypes::Types())
        names.append(type->Name());
    EXPECT_EQ(names.join(QLatin1Char(';')) + QLatin1Char(';'), ImageFileTypes::All());
}

TEST(AppFileTypes, NameFiltersForDialogs)
{
    Built built;
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Types named in one filter merge into a single entry with each pattern listed once, so Text
    // and Excel Text share one *.txt. The stored ".pdf" still yields *.pdf with one dot.
    // Application gives * instead of its extension app, while folder and unknown names give no
    // entry.
    const Case cases[] = {
        {"", {}},
        {"Text", {QStringLiteral("Text (*.txt)")}},
        {"application/pdf", {QStringLiteral("application/pdf (*.pdf)")}},
        {"any", {QStringLiteral("any (*)")}},
        {"Application", {QStringLiteral("Application (*)")}},
        {"folder", {}},
        {"unknown;", {}},
        {"JPEG;PNG;", {QStringLiteral("JPEG, PNG (*.jpeg *.jpg *.png)")}},
        {"JPEG;TIFF;PICT;PNG;BMP;", {QStringLiteral("JPEG, TIFF, PICT, PNG, BMP (*.jpeg *.jpg *.tif *.tiff *.pct *.pict *.png *.bmp)")}},
        {"Text;Excel Text;", {QStringLiteral("Text, Excel Text (*.txt)")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppFileTypes::NameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(FileType, AcceptsByExtensionOrFolder)
{
    Built built;
    TempFolders folders;
    const QString pdf = folders.DataFile(QStringLiteral("Back.PDF"));
    const QString txt = folders.DataFile(QStringLiteral("Fees.txt"));
    TempFolders::WriteAll(pdf, "x");
    TempFolders::WriteAll(txt, "x");
    // Matching ignores case and copes with the dot in the stored extension: Back.PDF fits ".pdf".
    EXPECT_TRUE(AppFileTypes::Pdf()->Accepts(QFileInfo(pdf)));
    EXPECT_FALSE(AppFileTypes::Pdf()->Accepts(QFileInfo(txt)));
    EXPECT_TRUE(AppFileTypes::Any()->Accepts(QFileInfo(txt)));
    // Any takes files whatever their extension, but not folders.
    EXPECT_FALSE(AppFileTypes::Any()->Accepts(QFileInfo(folders.DataFolder())));
    EXPECT_TRUE(AppFileTypes::Folder()->Accepts(QFileInfo(folders.DataFolder())));
    EXPECT_FALSE(AppFileTypes::Folder()->Accepts(QFileInfo(txt)));
}

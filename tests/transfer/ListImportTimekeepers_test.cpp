// Import Lists from QuickBooks and AccountEdge files: the Employees box
// brings their timekeepers, and every list the run changed is read again for
// the windows and pop-ups that offer it.
#include "TransferTestFile.h"

#include "app/StoredLocations.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "support/TempFolders.h"
#include "transfer/ListImport.h"

#include <QDir>

namespace {

class ListImportTimekeepersTest : public TransferTestFile {
protected:
    ListImportTimekeepersTest()
    {
        sourceFolder = folders.Root() + QStringLiteral("/lists");
        EXPECT_TRUE(QDir().mkpath(sourceFolder));
        Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
        dialogs.listImport.push_back([] { return true; });
    }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = sourceFolder + QLatin1Char('/') + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }

    // The shown texts of the list's model, in its order.
    static QStringList Offered(ListKind kind)
    {
        QStringList shown;
        for (const ListRow& row : QMDFiles::Instance()->Model(kind)->Rows())
            shown << row.display;
        return shown;
    }

    QString sourceFolder;
};

// An AccountEdge employee card: last name, first name, card ID, status, and
// the empty fields that fill it to its 118.
QByteArray Card(const char* last, const char* first, const char* id)
{
    QStringList fields(118);
    fields[0] = QString::fromLatin1(last);
    fields[1] = QString::fromLatin1(first);
    fields[2] = QString::fromLatin1(id);
    fields[3] = QStringLiteral("N");
    return fields.join(QLatin1Char('\t')).toUtf8();
}

} // namespace

TEST_F(ListImportTimekeepersTest, TheEmployeesBoxBringsTheTimekeepersOfEverySourceAndEveryListIsReadAgain)
{
    const struct {
        int source;
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {1, "lists.iif",
         "!EMP\tNAME\tREFNUM\tFIRSTNAME\tLASTNAME\r\nEMP\tAnn Lee\tE1\tAnn\tLee\r\n!CUST\tNAME\tREFNUM\tHIDDEN\r\n"
         "CUST\tAcme\tA1\tN\r\nCUST\tAcme:Merger\tR1\tN\r\n"},
        {2, "Employees.txt", "Co./Last Name\tFirst Name\tCard ID\tCard Status\tCurrency Code\n" + Card("Lee", "Ann", "E1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        for (const char* table : {"UserTable", "ProjectTable", "ClientTable"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        Prefs::ResetArrays();
        Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
        Prefs::BytePrefs(Prefs::kJobNumbering) = 1;
        Prefs::BytePrefs(Prefs::kListImportSourceKind) = c.source;
        Prefs::BoolPrefs(Prefs::kListImportTimekeepers) = true;
        Prefs::BoolPrefs(Prefs::kListImportClients) = c.source == 1;
        Prefs::BoolPrefs(Prefs::kListImportProjects) = c.source == 1;
        const QString file = Write(QString::fromLatin1(c.file), c.bytes);
        StoredLocations::SetFileAlias(c.source == 1 ? file : sourceFolder, Prefs::kListImportSource);
        // The windows have read the lists before the import.
        QMDFiles::Instance()->ReloadModel(ListKind::Timekeepers);
        QMDFiles::Instance()->ReloadModel(ListKind::Projects);
        EXPECT_TRUE(Offered(ListKind::Timekeepers).isEmpty());
        EXPECT_TRUE(Offered(ListKind::Projects).isEmpty());
        dialogs.listImport.push_back([] { return true; });

        ListImport(dialogs).StartListImport();

        EXPECT_EQ(Rows(QStringLiteral("SELECT us_Name || '|' || us_ExtrnRef FROM UserTable")),
                  QStringList{QStringLiteral("Ann Lee|E1")});
        EXPECT_EQ(Offered(ListKind::Timekeepers), QStringList{QStringLiteral("Ann Lee")});
        EXPECT_EQ(Offered(ListKind::Projects),
                  c.source == 1 ? QStringList{QStringLiteral("Acme:Merger")} : QStringList{});
    }
}

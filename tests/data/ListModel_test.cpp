// The list models of the data file's lists: their rows and roles, the proxy
// that hides and searches, reloading, and one query per list.

#include "data/ListModel.h"

#include "core/Prefs.h"
#include "core/StringArray.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "data/ListFilterProxy.h"
#include "data/QMDFiles.h"
#include "SmallListsTestFile.h"
#include "StatementCounter.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using Prefs::kHideCategories;
using Prefs::kHideClients;
using Prefs::kHideMarkups;
using Prefs::kHideProjects;
using Prefs::kHideTimekeepers;

const QString kZola = QStringLiteral("Émile Zola");


using Shown = std::vector<std::pair<QString, int>>; // shown text and id, in row order

class ListModels : public ::testing::Test {
protected:
    ListModels()
    {
        const auto add = [this](const QString& sql, const QVariantList& values) { file.Exec(sql, values); };
        const QString client = QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Exclude) VALUES (?, ?, ?)");
        add(client, {2, QStringLiteral("Acme"), 0});
        add(client, {3, QStringLiteral("zeta"), 1});
        add(client, {4, kZola, 0});
        add(client, {5, QString(), 0});
        const QString project = QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, "
                                               "pr_Archive, pr_Exclude) VALUES (?, ?, 'J', ?, ?, ?)");
        add(project, {20, 2, QStringLiteral("Audit"), 0, 0});
        add(project, {21, 2, QStringLiteral("Annual"), 0, 1});
        add(project, {22, 3, QStringLiteral("Zeta job"), 0, 0});
        add(project, {23, 99, QStringLiteral("Orphan"), 0, 0});
        add(project, {24, 2, QStringLiteral("Old work"), 1, 0});
        add(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (?, ?, 'A', ?)"),
            {40, 4, QStringLiteral("Archived one")});
        const QString category = QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, "
                                                "bc_Exclude) VALUES (?, ?, ?, 50, ?, ?)");
        for (const auto& [id, name, type, hidden] :
             {std::tuple{0, "Standard Hourly Rate", EntryType::Activity, 0},
              std::tuple{-11, "Invoice", EntryType::Invoice, 0},
              std::tuple{5, "Research", EntryType::Activity, 0},
              std::tuple{6, "copies", EntryType::Expense, 1},
              std::tuple{7, "Filing", EntryType::Invoice, 0}})
            add(category, {id, QString::fromUtf8(name), QString::fromUtf8(name), StoredNumber(type), hidden});
        add(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage, mu_Exclude) VALUES "
                           "(1, 'Rush', 10, 0), (2, 'Slow', 5, 1)"),
            {});
        add(QStringLiteral("INSERT INTO GlossaryTable (gl_ID, gl_Name, gl_Expanded) VALUES (1, 'b', 'bee'), (2, 'A', 'ay')"),
            {});
        add(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_Exclude) VALUES (101, 'Jane', 0), (102, 'Al', 1)"),
            {});
    }

    // The model of the type, checked by the model tester from here on.
    ListModel* Checked(ListKind type)
    {
        ListModel* model = files.Model(type);
        EXPECT_TRUE(model) << ListKinds::Name(type).toStdString();
        if (model)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        return model;
    }

    [[nodiscard]] static Shown RowsOf(const QAbstractItemModel& model)
    {
        Shown rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            rows.emplace_back(index.data().toString(), index.data(ListModel::IdRole).toInt());
        }
        return rows;
    }

    SmallListsTestFile file;
    QMDFiles files;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

TEST_F(ListModels, EveryRowCarriesItsIdInTheListsOrder)
{
    struct Case {
        ListKind type;
        Shown rows;
        QList<int> hidden;
    };
    const Case cases[] = {
        {ListKind::Clients, {{QStringLiteral(""), 5}, {QStringLiteral("Acme"), 2}, {QStringLiteral("zeta"), 3}, {kZola, 4}}, {3}},
        // Unnamed: the project without a client row. Flagged archived ones
        // stay in the project list.
        {ListKind::Projects,
         {{QStringLiteral(""), 23}, {QStringLiteral("Acme:Annual"), 21}, {QStringLiteral("Acme:Audit"), 20}, {QStringLiteral("Acme:Old work"), 24}, {QStringLiteral("zeta:Zeta job"), 22}},
         {21}},
        {ListKind::ArchivedProjects, {{kZola + QStringLiteral(":Archived one"), 40}}, {}},
        // Neither the standard, nor the invoice category, nor one of its type.
        {ListKind::Categories, {{QStringLiteral("copies"), 6}, {QStringLiteral("Research"), 5}}, {6}},
        {ListKind::Markups, {{QStringLiteral("Rush"), 1}, {QStringLiteral("Slow"), 2}}, {2}},
        {ListKind::Glossary, {{QStringLiteral("A"), 2}, {QStringLiteral("b"), 1}}, {}},
        {ListKind::Timekeepers, {{QStringLiteral("Al"), 102}, {QStringLiteral("Jane"), 101}}, {102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ListKinds::Name(c.type).toStdString());
        ListModel* model = Checked(c.type);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->Loaded());
        EXPECT_EQ(RowsOf(*model), c.rows);
        QList<int> hidden;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(ListModel::HiddenRole).toBool())
                hidden << index.data(ListModel::IdRole).toInt();
            EXPECT_EQ(model->RowOfID(index.data(ListModel::IdRole).toInt()), row);
        }
        EXPECT_EQ(hidden, c.hidden);
    }
    ListModel* projects = files.Model(ListKind::Projects);
    const QModelIndex zetaJob = projects->index(projects->RowOfID(22), 0);
    EXPECT_EQ(zetaJob.data(ListModel::NameRole).toString(), QStringLiteral("Zeta job"));
    EXPECT_EQ(zetaJob.data(ListModel::ClientIdRole).toInt(), 3);
    EXPECT_TRUE(zetaJob.data(ListModel::ClientHiddenRole).toBool());
    EXPECT_EQ(files.Model(ListKind::Clients), files.Model(ListKind::Clients)) << "one model per type";
}

TEST_F(ListModels, LoadingAListRunsOneQuery)
{
    for (const ListKind type : ListKinds::kAll) {
        SCOPED_TRACE(ListKinds::Name(type).toStdString());
        StatementCounter statements(file.db);
        const auto count = [&statements](const auto& step) {
            statements.Clear();
            step();
            return statements.Count();
        };
        // The first request of each type reads its model.
        EXPECT_EQ(count([&] { (void)files.Model(type); }), 1) << statements.Text();
        EXPECT_EQ(count([&] { (void)files.GetListArray(type, false); }), type == ListKind::Markups ? 1 : 0)
            << "the list comes from the loaded model";
        EXPECT_EQ(count([&] { files.ReloadModel(type); }), 1) << statements.Text();
        EXPECT_EQ(count([&] { (void)files.GetListArray(type, true); }), 1) << statements.Text();
        EXPECT_EQ(count([&] { (void)files.GetIDArray(type); }), 1) << statements.Text();
        EXPECT_EQ(count([&] { (void)files.GetAllItemsOfSpecifiedType(type, true); }), 1) << statements.Text();
        EXPECT_EQ(count([&] { (void)files.GetNthItemOfSpecifiedType(2, type); }), 1) << statements.Text();
    }
}

TEST_F(ListModels, TheProxyHidesWhatTheListManagerHides)
{
    struct Case {
        ListKind type;
        QList<Prefs::BoolPref> settings; // switched on
        QStringList shown;
    };
    const Case cases[] = {
        {ListKind::Clients, {}, {QStringLiteral("Acme"), QStringLiteral("zeta"), kZola}}, // never the unnamed one
        {ListKind::Clients, {kHideClients}, {QStringLiteral("Acme"), kZola}},
        {ListKind::Projects, {}, {QStringLiteral("Acme:Annual"), QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old work"), QStringLiteral("zeta:Zeta job")}},
        {ListKind::Projects, {kHideProjects}, {QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old work"), QStringLiteral("zeta:Zeta job")}},
        {ListKind::Projects, {kHideClients}, {QStringLiteral("Acme:Annual"), QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old work")}},
        {ListKind::Projects, {kHideClients, kHideProjects}, {QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old work")}},
        {ListKind::Categories, {kHideCategories}, {QStringLiteral("Research")}},
        {ListKind::Markups, {kHideMarkups}, {QStringLiteral("Rush")}},
        {ListKind::Timekeepers, {kHideTimekeepers}, {QStringLiteral("Jane")}},
        {ListKind::Timekeepers, {kHideClients, kHideProjects, kHideCategories, kHideMarkups}, {QStringLiteral("Al"), QStringLiteral("Jane")}},
        {ListKind::Glossary, {kHideClients, kHideProjects, kHideCategories, kHideMarkups, kHideTimekeepers}, {QStringLiteral("A"), QStringLiteral("b")}},
        {ListKind::ArchivedProjects, {kHideClients, kHideProjects}, {kZola + QStringLiteral(":Archived one")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ListKinds::Name(c.type).toStdString());
        Prefs::ResetArrays();
        for (const Prefs::BoolPref setting : c.settings)
            Prefs::BoolPrefs(setting) = true;
        ListFilterProxy proxy;
        proxy.setSourceModel(Checked(c.type));
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QMDFiles::ApplyHideSettings(c.type, proxy);
        QStringList shown;
        for (const auto& [text, id] : RowsOf(proxy))
            shown << text;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ListModels, TheProxySearchesTheShownText)
{
    ListFilterProxy proxy;
    proxy.setSourceModel(Checked(ListKind::Clients));
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::pair<QString, Shown> cases[] = {
        {QStringLiteral("ACME"), {{QStringLiteral("Acme"), 2}}},
        {QStringLiteral("émile"), {{kZola, 4}}},
        {QStringLiteral("e"), {{QStringLiteral("Acme"), 2}, {QStringLiteral("zeta"), 3}, {kZola, 4}}},
        {QStringLiteral("a.c"), {}}, // plain text, not a pattern
        {QString(), {{QStringLiteral("Acme"), 2}, {QStringLiteral("zeta"), 3}, {kZola, 4}}},
    };
    for (const auto& [text, rows] : cases) {
        proxy.SetSearchText(text);
        EXPECT_EQ(RowsOf(proxy), rows) << text.toStdString();
    }
    proxy.SetSearchText(QStringLiteral("e"));
    proxy.SetHideHidden(true);
    EXPECT_EQ(RowsOf(proxy), (Shown{{QStringLiteral("Acme"), 2}, {kZola, 4}}));
}

TEST_F(ListModels, ARebuildReloadsTheModelTheViewsHold)
{
    ListModel* model = Checked(ListKind::Clients);
    ListFilterProxy proxy;
    proxy.setSourceModel(model);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    file.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (8, 'Beta')"));
    const auto before = files.GetListArray(ListKind::Clients, false);
    EXPECT_EQ(before->Find(QStringLiteral("Beta")), -1) << "kept until a rebuild";
    EXPECT_EQ(resets.count(), 0);

    const auto rebuilt = files.GetListArray(ListKind::Clients, true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(files.Model(ListKind::Clients), model);
    EXPECT_EQ(RowsOf(proxy), (Shown{{QStringLiteral("Acme"), 2}, {QStringLiteral("Beta"), 8}, {QStringLiteral("zeta"), 3}, {kZola, 4}}));
    EXPECT_EQ(rebuilt->All(), (QStringList{QString(), QStringLiteral("Acme"), QStringLiteral("Beta"), QStringLiteral("zeta"), kZola}));
    EXPECT_EQ(before->Find(QStringLiteral("Beta")), -1) << "a list handed out before stays as it was";

    file.Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = 2"));
    files.ReloadModel(ListKind::Clients);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(RowsOf(proxy), (Shown{{QStringLiteral("Beta"), 8}, {QStringLiteral("zeta"), 3}, {kZola, 4}}));
    EXPECT_NE(files.GetListArray(ListKind::Clients, false), rebuilt) << "the pop-up list follows the model";
    EXPECT_EQ(files.GetListArray(ListKind::Clients, false)->Find(QStringLiteral("Acme")), -1);
}

TEST(ListModelsWithoutADataFile, AreEmptyUntilOneIsOpen)
{
    TempFolders folders;
    QMDFiles files;
    ListModel* model = files.Model(ListKind::Clients);
    ASSERT_TRUE(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(model->Loaded());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(ListModel::ReadRows(nullptr, ListKind::Clients));

    SmallListsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (2, 'Acme')"));
    EXPECT_EQ(files.Model(ListKind::Clients), model);
    EXPECT_TRUE(model->Loaded()) << "read once a data file is open";
    EXPECT_EQ(model->rowCount(), 1);
}

TEST(ListModelsAcrossDataFiles, AnotherDataFileIsReadAgain)
{
    QMDFiles files;
    ListModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::shared_ptr<StringArray> first;
    {
        SmallListsTestFile file;
        file.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (2, 'Acme')"));
        model = files.Model(ListKind::Clients);
        ASSERT_TRUE(model);
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        first = files.GetListArray(ListKind::Clients, false);
        EXPECT_EQ(first->All(), (QStringList{QString(), QStringLiteral("Acme")}));
    }
    SmallListsTestFile other;
    other.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (7, 'Beta')"));
    EXPECT_FALSE(model->Loaded()) << "its rows came from the file closed before";
    EXPECT_EQ(files.Model(ListKind::Clients), model);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data(ListModel::IdRole).toInt(), 7);
    EXPECT_EQ(files.GetListArray(ListKind::Clients, false)->All(), (QStringList{QString(), QStringLiteral("Beta")}));
    EXPECT_EQ(first->All(), (QStringList{QString(), QStringLiteral("Acme")})) << "a list handed out before stays as it was";
}

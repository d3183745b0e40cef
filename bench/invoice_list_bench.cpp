// Speed of the Invoices window on an invoice file of 10,000 saved invoices:
// the list read into its model (and a screenful shown), the list read again
// in an open window, and the window opened whole, against a bare SELECT of
// the same rows. Compare BM_InvoiceListModel and BM_InvoicesWindowReload
// with BM_BareInvoices.
#include "BenchApplication.h"
#include "BenchSupport.h"

#include "app/AppWindows.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoiceWin.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kInvoices = 10000;
constexpr int kScreenRows = 40;

// One data file and one invoice file for the whole run, filled once.
struct InvoiceFile {
    InvoiceFile()
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        path = folder.filePath(QStringLiteral("Bench.qmmi"));
        if (!DBOps::NewInvoiceFile(path))
            qFatal("The benchmark invoice file could not be made.");
        OBDataBase* db = DBOps::InvoiceDB();
        if (!db->Begin())
            qFatal("The benchmark invoices could not be written.");
        for (int n = 1; n <= kInvoices; ++n)
            db->ExecuteBound(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, "
                                            "in_TotalCharges, in_Description, in_Hide, in_HeaderHeight, "
                                            "in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                                            "VALUES (?, ?, 1, ?, ?, ?, ?, 144, 72, '', '')"),
                             [&](BoundValues& v) {
                                 const double balance = (n % 7) * 125.5 - 100;
                                 v.Int(40000 + n % 900).Int(1000 + n).Double(balance).Double(balance)
                                     .Text(QStringLiteral("Services for matter %1").arg((n * 7919) % kInvoices))
                                     .Int(n % 10 == 0 ? 1 : 0);
                             });
        db->Commit();
    }
    QTemporaryDir folder;
    QString path;
    QMDFiles files;
};

InvoiceFile& invoiceFile()
{
    static InvoiceFile file;
    return file;
}

// What a view asks for first: a screenful of rows from the top.
void showScreenful(const InvoiceListModel& model)
{
    for (int row = 0; row < std::min(kScreenRows, model.rowCount()); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            benchmark::DoNotOptimize(model.index(row, column).data());
            benchmark::DoNotOptimize(model.index(row, column).data(Qt::ForegroundRole));
        }
    }
}

void BM_BareInvoices(benchmark::State& state)
{
    const QString path = invoiceFile().path;
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("The invoice file could not be opened on a connection of its own.");
    const auto read = [&] {
        return BenchSupport::ReadQuery(engine,
                                       "SELECT in_Number, in_Date, in_Description, in_Balance, in_ID, in_Hide FROM "
                                       "InvoiceTable ORDER BY in_Number");
    };
    read();
    for (auto _ : state)
        state.counters["rows"] = read();
    sqlite3_close(engine);
}

void BM_InvoiceListModel(benchmark::State& state)
{
    (void)invoiceFile();
    InvoiceListModel model([] { return DBOps::InvoiceDB(); });
    model.Reload(false);
    for (auto _ : state) {
        if (model.Reload(false) != InvoiceList::LoadResult::Loaded)
            state.SkipWithError("The load failed.");
        showScreenful(model);
    }
    state.counters["rows"] = model.rowCount();
}

void BM_InvoicesWindowReload(benchmark::State& state)
{
    (void)invoiceFile();
    InvoiceWin* window = InvoiceWin::Get();
    for (auto _ : state) {
        window->LoadList();
        showScreenful(*window->Model());
    }
    state.counters["rows"] = window->Model()->rowCount();
    delete window;
}

void BM_InvoicesWindowOpen(benchmark::State& state)
{
    (void)invoiceFile();
    for (auto _ : state) {
        InvoiceWin* window = InvoiceWin::Get();
        QApplication::processEvents();
        showScreenful(*window->Model());
        state.counters["rows"] = window->Model()->rowCount();
        delete window;
    }
}

// The window's own cost, apart from its rows: controls and menus made and
// shown, no list read.
void BM_InvoicesWindowShell(benchmark::State& state)
{
    (void)invoiceFile();
    for (auto _ : state) {
        auto* window = new InvoiceWin;
        window->show();
        QApplication::processEvents();
        delete window;
    }
}

BENCHMARK(BM_BareInvoices)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoiceListModel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesWindowReload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesWindowShell)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

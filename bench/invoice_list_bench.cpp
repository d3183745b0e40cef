// Speed of the Invoices window on an invoice file of 10,000 saved invoices:
// the list read into its model (and a screenful shown), the list read again
// in an open window, and the window opened whole, against the bare engine
// reading the same rows into rows of its own. Compare BM_InvoiceListModel and BM_InvoicesWindowReload
// with BM_BareInvoices.
#include "BenchApplication.h"
#include "BenchSupport.h"

#include "app/AppWindows.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoiceWin.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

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
    BenchSupport::RunFolder folder;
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

// The bare engine doing the list's work: the same SELECT stepped, every
// column of every row read into a row of its own (the description decoded
// to text), the marked ones counted apart and the balances totalled.
struct BareInvoiceRow {
    int number = 0;
    int date = 0;
    QString description;
    double balance = 0;
    sqlite3_int64 id = 0;
    bool hide = false;
};

void BM_BareInvoices(benchmark::State& state)
{
    const QString path = invoiceFile().path;
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("The invoice file could not be opened on a connection of its own.");
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, "SELECT in_Number, in_Date, in_Description, in_Balance, "
                                                           "in_ID, in_Hide FROM InvoiceTable ORDER BY in_Number");
    std::vector<BareInvoiceRow> rows;
    for (auto _ : state) {
        std::vector<BareInvoiceRow> loaded;
        loaded.reserve(rows.size());
        double total = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            BareInvoiceRow& row = loaded.emplace_back();
            row.number = sqlite3_column_int(read, 0);
            row.date = sqlite3_column_int(read, 1);
            row.description = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)),
                                                sqlite3_column_bytes(read, 2));
            row.balance = sqlite3_column_double(read, 3);
            row.id = sqlite3_column_int64(read, 4);
            row.hide = sqlite3_column_int(read, 5) != 0;
            total += row.balance;
        }
        sqlite3_reset(read);
        rows = std::move(loaded);
        benchmark::DoNotOptimize(total);
        state.counters["rows"] = static_cast<double>(rows.size());
    }
    sqlite3_finalize(read);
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

BENCHMARK(BM_BareInvoices)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoiceListModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoicesWindowReload)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoicesWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoicesWindowShell)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace

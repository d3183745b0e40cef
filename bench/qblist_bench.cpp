// Reading a QuickBooks list file of many customers, with Windows and with
// plain line ends, side by side with a bare pass that reads the same file,
// decodes each line and splits it at its tabs. The program's read should
// grow with the file as the bare pass does, whatever its line ends, and
// hold no more than a few times the file in memory.
#include "BenchSupport.h"
#include "transfer/QBListFile.h"

#include <QFile>
#include <QStringDecoder>
#include <benchmark/benchmark.h>

namespace {

struct ListFile {
    ListFile(int megabytes, const char* lineEnd)
    {
        path = dir.filePath(QStringLiteral("lists.iif"));
        QByteArray bytes = QByteArray(QBListFile::kTimerHeader.toLatin1()) + lineEnd +
                           "TIMERHDR\t8\t0\tFirm\tN\tY\t1" + lineEnd +
                           "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tNOTEPAD\t\t\t\t\t\t\t\t" + lineEnd;
        for (int i = 0; bytes.size() < qint64(megabytes) * 1024 * 1024; ++i)
            bytes += "CUST\tClient " + QByteArray::number(i) + ":Matter " + QByteArray::number(i % 7) + "\t" +
                     QByteArray::number(i) + "\t1045672400\t\t\t\t\t\t\t\t\t\t\t" + lineEnd;
        bytes += QByteArray("!INVITEM\tNAME\tREFNUM\t") + lineEnd + "!EMP\tNAME\tREFNUM\tTIMESTAMP\t" + lineEnd;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    BenchSupport::RunFolder dir;
    QString path;
};

void BM_QBListFileLoad(benchmark::State& state, const char* lineEnd)
{
    const ListFile file(int(state.range(0)), lineEnd);
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] {
        QBListFile list;
        if (!list.Load(file.path) || list.LoadCheck() != QBListFile::Check::Ok)
            state.SkipWithError("the list file was not read");
        benchmark::DoNotOptimize(list.FindCustomer(QStringLiteral("Client 12")));
    });
}

void BM_BareLineSplit(benchmark::State& state, const char* lineEnd)
{
    const ListFile file(int(state.range(0)), lineEnd);
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] {
        QFile in(file.path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QStringDecoder decode(QStringDecoder::Latin1);
        std::vector<QStringList> lines;
        for (const QByteArray& line : bytes.split('\n')) {
            QString text = decode(line);
            if (text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            lines.push_back(text.split(QLatin1Char('\t')));
        }
        benchmark::DoNotOptimize(lines.size());
    });
}

} // namespace

BENCHMARK_CAPTURE(BM_QBListFileLoad, crlf, "\r\n")->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK_CAPTURE(BM_QBListFileLoad, lf, "\n")->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK_CAPTURE(BM_BareLineSplit, crlf, "\r\n")->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK_CAPTURE(BM_BareLineSplit, lf, "\n")->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);

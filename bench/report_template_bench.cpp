// Speed of reading a report template of many field and draw-item elements
// with distinct ids, side by side with a bare QXmlStreamReader pass over the
// same bytes that keeps each element's attributes. The template's time
// should grow with its size as the bare pass does; compare BM_ReadTemplate
// and BM_BareXmlPass at each size (the largest is near the 4 MB bound).
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

QByteArray templateOf(int elements)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root fontsize=\"10\">";
    for (int i = 1; i <= elements; ++i) {
        if (i % 2)
            text += "<field id=\"f" + QByteArray::number(i) + "\" left=\"1\"/>";
        else
            text += "<drawitem id=\"d" + QByteArray::number(i) + "\" left=\"2\"/>";
    }
    return text + "</root>\n";
}

struct TemplateFile {
    explicit TemplateFile(int elements)
    {
        path = dir.filePath(QStringLiteral("template.xml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        bytes = templateOf(elements);
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

void BM_ReadTemplate(benchmark::State& state)
{
    const TemplateFile file(int(state.range(0)));
    for (auto _ : state) {
        ReportControl report(1);
        report.TemplateFile = file.path;
        if (!report.ReadReportTemplateFile()) {
            state.SkipWithError("the template was not read");
            break;
        }
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file.bytes.size());
}

void BM_BareXmlPass(benchmark::State& state)
{
    const TemplateFile file(int(state.range(0)));
    for (auto _ : state) {
        QXmlStreamReader reader(file.bytes);
        QList<QXmlStreamAttributes> kept;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement)
                kept.append(reader.attributes());
        benchmark::DoNotOptimize(kept.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file.bytes.size());
}

} // namespace

BENCHMARK(BM_ReadTemplate)->Arg(1000)->Arg(10000)->Arg(120000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareXmlPass)->Arg(1000)->Arg(10000)->Arg(120000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Speed of reading a report template of many field and draw-item elements
// with distinct ids, side by side with a bare QXmlStreamReader pass over the
// same bytes that keeps each element's attributes. The template's time
// should grow with its size as the bare pass does; compare BM_ReadTemplate
// and BM_BareXmlPass at each size (the largest is near the 4 MB bound).
// Saving a template of as many fields is measured the same way, against a
// bare QXmlStreamWriter writing the same elements with as many attributes.
#include "BenchSupport.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

namespace {

QByteArray templateOf(int elements, bool numericIds = false)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root fontsize=\"10\">";
    for (int i = 1; i <= elements; ++i) {
        const QByteArray id = QByteArray::number(i);
        if (numericIds)
            text += "<field id=\"" + QByteArray::number(1000 + i) + "\" top=\"1\"/>";
        else if (i % 2)
            text += "<field id=\"f" + id + "\" left=\"1\"/>";
        else
            text += "<drawitem id=\"d" + id + "\" left=\"2\"/>";
    }
    return text + "</root>\n";
}

struct TemplateFile {
    explicit TemplateFile(int elements, bool numericIds = false)
    {
        path = dir.filePath(QStringLiteral("template.xml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        bytes = templateOf(elements, numericIds);
        file.write(bytes);
    }
    BenchSupport::RunFolder dir;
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

// A template of as many fields, each with its own id, read once and then
// saved again as Save Template does.
void BM_SaveTemplate(benchmark::State& state)
{
    const TemplateFile file(int(state.range(0)), true);
    ReportControl report(1);
    report.TemplateFile = file.path;
    if (!report.ReadReportTemplateFile()) {
        state.SkipWithError("the template was not read");
        return;
    }
    const QString saved = file.dir.filePath(QStringLiteral("saved.xml"));
    for (auto _ : state) {
        if (!report.SaveReportTemplate(saved)) {
            state.SkipWithError("the template was not saved");
            break;
        }
    }
}

// The same number of field elements, each with the thirty attributes a
// saved field carries, written by a bare QXmlStreamWriter to a file.
void BM_BareXmlWrite(benchmark::State& state)
{
    const TemplateFile file(1);
    const QString saved = file.dir.filePath(QStringLiteral("bare.xml"));
    const int fields = int(state.range(0));
    for (auto _ : state) {
        QFile out(saved);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("root"));
        for (int i = 1; i <= fields; ++i) {
            writer.writeEmptyElement(QStringLiteral("field"));
            for (int a = 0; a < 30; ++a)
                writer.writeAttribute(QStringLiteral("a%1").arg(a), QString::number(1000 + i));
        }
        writer.writeEndElement();
        writer.writeEndDocument();
    }
}

} // namespace

BENCHMARK(BM_ReadTemplate)->Arg(1000)->Arg(10000)->Arg(120000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareXmlPass)->Arg(1000)->Arg(10000)->Arg(120000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_SaveTemplate)->Arg(1000)->Arg(10000)->Arg(78000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareXmlWrite)->Arg(1000)->Arg(10000)->Arg(78000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);

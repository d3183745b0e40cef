// The QuickBooks list file read from a buffer as the QuickBooks timer export
// reads it (QBListFile::FromBytes, line by line, Windows-1252), checked as
// the export checks it, and its records looked up by the names its first
// lines hold; then, as the export uses it, the IIF file built for entries
// whose customers, jobs, employees and service items are those names, and
// that file read again: every entry written has its activity line and its
// customer. Only the reading of the lines and one decoding, so a core runs
// thousands of inputs a second; qb_list_file holds the lines against the
// text decoded whole.
#include "FuzzSupport.h"

#include "platform/TextEncoding.h"
#include "transfer/QBExporter.h"
#include "transfer/QBListFile.h"

#include <QByteArray>
#include <QDate>
#include <QSet>

namespace {

struct Names {
    QStringList customers;
    QStringList employees;
    QStringList items;
};

// The NAME of the records among the first lines of the file, looked up as
// the export looks them up.
Names namesOf(const QBListFile& list, const QByteArray& bytes)
{
    Names names;
    const TextEncoding windows1252(TextEncoding::Kind::Windows1252);
    qsizetype from = 0;
    for (int seen = 0; from < bytes.size() && seen < 48; ++seen) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QByteArray raw = QByteArray::fromRawData(bytes.constData() + from, end - from);
        from = end + 1;
        const QByteArray line = windows1252.Decode(raw).remove(QLatin1Char('\r')).toUtf8();
        const QBListFile::Record record = QBListFile::Record::OverUtf8(line);
        const QString type = record.Type().toUpper();
        if (type.startsWith(QLatin1Char('!')))
            continue;
        const QString name = list.Field(record, QStringLiteral("NAME"));
        if (seen < 4) {
            for (const QString& column : list.HeaderFields(type))
                (void)list.Field(record, column);
        }
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        const QString client = colon < 0 ? name : name.left(colon);
        (void)list.FindJob(client, colon < 0 ? QString() : name.mid(colon + 1));
        (void)list.GetJobsForClient(client);
        if (type == QLatin1String("CUST") && list.FindCustomer(name))
            names.customers << name;
        else if (type == QLatin1String("EMP") && list.GetEmployeeListings(name))
            names.employees << name;
        else if (type == QLatin1String("INVITEM") && list.GetItemListings(name))
            names.items << name;
    }
    return names;
}

QString nth(const QStringList& names, int n, const QString& none)
{
    return names.isEmpty() ? none : names.at(n % names.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QBListFile list = QBListFile::FromBytes(bytes);
    (void)QBListFile::CheckMessage(list.LoadCheck());
    (void)list.GetEmployeeTimeStamp();
    (void)list.GetClassListings();
    const Names names = namesOf(list, bytes);
    // The export goes on only with a list file that passed its check.
    if (list.LoadCheck() != QBListFile::Check::Ok || !list.HasTimerData())
        return 0;

    QList<QBExporter::Entry> entries;
    int notTime = 0;
    for (int n = 0; n < 12; ++n) {
        QBExporter::Entry entry;
        entry.id = n + 1;
        entry.date = n == 3 ? QDate() : QDate(2024, 1, 1).addDays(n * 40);
        entry.hours = n * 0.37 - 0.5;
        entry.note = QStringLiteral("Note %1\twith a tab\r\nand a line").arg(n);
        const QString name = nth(names.customers, n, QStringLiteral("Unlisted Client"));
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        entry.client = colon < 0 ? name : name.left(colon);
        entry.project = colon < 0 ? QString() : name.mid(colon + 1);
        entry.timekeeper = nth(names.employees, n, QStringLiteral("Made Up %1").arg(n % 3));
        entry.timekeeperCode = QStringLiteral("MU");
        entry.category = nth(names.items, n + 1, QStringLiteral("Unlisted Item"));
        entry.type = n % 6 == 5 ? 1 : 0;
        notTime += entry.type != 0;
        entries << entry;
    }
    // A listing of the data file spelled as the file's first customer is
    // spelled otherwise.
    QSet<QString> dataNames;
    if (!names.customers.isEmpty())
        dataNames.insert(QBExporter::CleanField(names.customers.front().toUpper()));
    const QBExporter::Output out = QBExporter::BuildIIF(list, entries, dataNames);
    if (out.notTime.Total() != notTime || out.notTime.expenses != notTime)
        __builtin_trap();
    if (!out.refused.isEmpty()) {
        if (!out.written.isEmpty())
            __builtin_trap();
        return 0;
    }
    // The file written, read as QuickBooks reads it: an activity line for
    // each entry written, and the customer of each.
    const QBListFile written(out.text);
    if (!written.HasTimerData())
        __builtin_trap();
    // The activities follow the last activity header (the timer data line
    // copied from the list file may look like anything).
    qsizetype activities = 0;
    for (const QStringView line : QStringView(out.text).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("!TIMEACT\t")))
            activities = 0;
        else
            activities += line.startsWith(QLatin1String("TIMEACT\t"));
    }
    if (activities != out.written.size())
        __builtin_trap();
    for (const qint64 id : out.written) {
        const QBExporter::Entry& entry = entries.at(id - 1);
        if (entry.type != 0 || !written.FindCustomer(QBExporter::CleanField(entry.client)))
            __builtin_trap();
    }
    return 0;
}

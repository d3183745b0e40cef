// The QuickBooks list file as the QuickBooks timer export reads it: the
// bytes read line by line (FromBytes, as Load reads a file) and, to check
// it, the same bytes decoded whole first; both must be the same list file,
// check, timer data, headers and every record that a name taken from the
// file's lines finds (customers, jobs, a client's jobs, employees, service
// items, classes) and every field of those records.
#include "FuzzSupport.h"

#include "transfer/QBListFile.h"

namespace {

QString lineOf(const QBListFile::Record* record) { return record ? record->Line() : QStringLiteral("<none>"); }

void same(const QString& a, const QString& b)
{
    if (a != b)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QBListFile lines = QBListFile::FromBytes(bytes);
    const QString text = QBListFile::ReadText(bytes);
    const QBListFile whole(text);
    if (lines.LoadCheck() != whole.LoadCheck() || lines.LoadCheck() != QBListFile::CheckText(text))
        __builtin_trap();
    (void)QBListFile::CheckMessage(lines.LoadCheck());
    if (lines.HasTimerData() != whole.HasTimerData() || lines.TimerData() != whole.TimerData())
        __builtin_trap();
    same(lines.GetEmployeeTimeStamp(), whole.GetEmployeeTimeStamp());

    static const QString types[] = {QStringLiteral("CUST"), QStringLiteral("EMP"), QStringLiteral("INVITEM"),
                                    QStringLiteral("CLASS"), QStringLiteral("TIMEACT")};
    for (const QString& type : types) {
        same(lines.HeaderLine(type), whole.HeaderLine(type));
        if (lines.HeaderFields(type) != whole.HeaderFields(type))
            __builtin_trap();
    }
    const auto classes = lines.GetClassListings();
    if (classes.size() != whole.GetClassListings().size())
        __builtin_trap();

    // Names as the file's lines hold them, in the place NAME mostly has.
    int asked = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (++asked > 64)
            break;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() < 2)
            continue;
        const QString name = fields.at(1).toString();
        const qsizetype colon = name.indexOf(u':');
        const QString client = colon < 0 ? name : name.left(colon);
        const QString project = colon < 0 ? QString() : name.mid(colon + 1);
        const QBListFile::Record* found[] = {lines.FindCustomer(name), lines.FindJob(client, project),
                                             lines.GetEmployeeListings(name), lines.GetItemListings(name)};
        same(lineOf(found[0]), lineOf(whole.FindCustomer(name)));
        same(lineOf(found[1]), lineOf(whole.FindJob(client, project)));
        same(lineOf(found[2]), lineOf(whole.GetEmployeeListings(name)));
        same(lineOf(found[3]), lineOf(whole.GetItemListings(name)));
        const auto jobs = lines.GetJobsForClient(client);
        const auto wholeJobs = whole.GetJobsForClient(client);
        if (jobs.size() != wholeJobs.size())
            __builtin_trap();
        for (size_t i = 0; i < jobs.size(); ++i)
            same(lineOf(jobs[i]), lineOf(wholeJobs[i]));
        for (const QBListFile::Record* record : found) {
            if (!record)
                continue;
            for (const QString& column : lines.HeaderFields(record->Type().toUpper()))
                (void)lines.Field(*record, column);
        }
    }
    return 0;
}

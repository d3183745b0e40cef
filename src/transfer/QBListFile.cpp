#include "transfer/QBListFile.h"

#include "core/StringUtils.h"
#include "core/Trail.h"
#include "data/ListNames.h"
#include "platform/SafeFile.h"
#include "platform/TextEncoding.h"
#include "transfer/ListImporter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

const QString QBListFile::kTimerHeader =
    QStringLiteral("!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME");

namespace {

const QLatin1String kQBNameColumn("NAME");

bool qbSameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString QBListFile::Record::decode(qsizetype from, qsizetype size) const
{
    const QByteArray bytes = QByteArray::fromRawData(m_data + from, size);
    if (m_utf8)
        return QString::fromUtf8(bytes);
    static const TextEncoding windows1252(TextEncoding::Kind::Windows1252);
    return windows1252.Decode(bytes);
}

QString QBListFile::Record::Line() const
{
    return decode(0, m_size);
}

QString QBListFile::Record::Type() const
{
    return FieldAt(0);
}

QString QBListFile::Record::FieldAt(qsizetype index) const
{
    // A tab is one byte of its own in both encodings, never part of another
    // character's bytes.
    const std::string_view line(m_data, size_t(m_size));
    size_t from = 0;
    for (qsizetype i = 0; i < index; ++i) {
        const size_t tab = line.find('\t', from);
        if (tab == std::string_view::npos)
            return {};
        from = tab + 1;
    }
    const size_t tab = line.find('\t', from);
    return decode(qsizetype(from), qsizetype((tab == std::string_view::npos ? line.size() : tab) - from));
}

QBListFile::QBListFile(const QString& text) : m_bytes(text.toUtf8()), m_utf8(true)
{
    readBytes();
}

QBListFile QBListFile::FromBytes(const QByteArray& bytes)
{
    QBListFile list;
    list.m_bytes = bytes;
    list.readBytes();
    return list;
}

void QBListFile::readBytes()
{
    const char* const data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    qsizetype from = 0;
    for (qsizetype at = 0; at <= size; ++at) {
        if (at < size && data[at] != '\r' && data[at] != '\n')
            continue;
        addLine(data + from, at - from);
        if (at + 1 < size && data[at] == '\r' && data[at + 1] == '\n')
            ++at;
        from = at + 1;
    }
    finish();
}

void QBListFile::addLine(const char* data, qsizetype size)
{
    const Record record(data, size, m_utf8);
    if (m_afterTimerHeader) {
        m_afterTimerHeader = false;
        if (size > 0) {
            m_timerData = record.Fields();
            m_hasTimerData = true;
        }
    }
    if (size == 0)
        return;
    // The headers the check looks for are ASCII: found in the bytes as they
    // are in the text.
    const QByteArrayView bytes(data, size);
    const auto holds = [&bytes](QLatin1StringView wanted) {
        return QLatin1StringView(bytes.data(), bytes.size()).contains(wanted, Qt::CaseInsensitive);
    };
    static const QByteArray timerHeader = kTimerHeader.toLatin1();
    m_seenTimerHeader = m_seenTimerHeader || holds(QLatin1StringView(timerHeader));
    m_seenCustomers = m_seenCustomers || holds(QLatin1StringView("!CUST\tNAME\tREFNUM\t"));
    m_seenItems = m_seenItems || holds(QLatin1StringView("!INVITEM\tNAME\tREFNUM\t"));
    m_seenEmployees = m_seenEmployees || holds(QLatin1StringView("!EMP\tNAME\tREFNUM\tTIMESTAMP\t"));
    const QString first = record.Type();
    if (first.startsWith(QLatin1Char('!'))) {
        const QString type = first.mid(1).toUpper();
        if (!m_headers.contains(type)) {
            m_headerFields.insert(type, record.Fields());
            m_headers.insert(type, record);
        }
        if (!m_hasTimerData && qbSameText(record.Line(), kTimerHeader))
            m_afterTimerHeader = true;
        return;
    }
    m_records[first.toUpper()].push_back(record);
}

void QBListFile::finish()
{
    if (!m_seenTimerHeader)
        m_check = Check::NotFromQuickBooks;
    else if (!m_seenCustomers || !m_seenItems || !m_seenEmployees)
        m_check = Check::MissingLists;
    else
        m_check = Check::Ok;
    const auto byHash = [](const std::pair<size_t, qsizetype>& a, const std::pair<size_t, qsizetype>& b) {
        return a.first < b.first;
    };
    for (auto type = m_records.cbegin(); type != m_records.cend(); ++type) {
        const qsizetype nameColumn = columnOf(type.key(), kQBNameColumn);
        if (nameColumn < 0)
            continue;
        const bool customers = type.key() == QLatin1String("CUST");
        Places& byName = m_byName[type.key()];
        const std::vector<Record>& records = type.value();
        byName.reserve(records.size());
        for (qsizetype r = 0; r < qsizetype(records.size()); ++r) {
            const QString name = records[size_t(r)].FieldAt(nameColumn);
            if (name.isEmpty())
                continue;
            byName.emplace_back(qHash(ListNames::Folded(name)), r);
            const qsizetype colon = customers ? name.indexOf(QLatin1Char(':')) : -1;
            if (colon > 0)
                m_jobsOf.emplace_back(qHash(ListNames::Folded(name.left(colon))), r);
        }
        std::stable_sort(byName.begin(), byName.end(), byHash);
        byName.shrink_to_fit();
    }
    std::stable_sort(m_jobsOf.begin(), m_jobsOf.end(), byHash);
    m_jobsOf.shrink_to_fit();
}

bool QBListFile::Load(const QString& path)
{
    return Trail("QBListFile.Load", [&] {
        const QFileInfo info(path);
        const SafeFile::BoundedRead read = info.isFile() && info.size() > ListImporter::kMaxListFileBytes
                                               ? SafeFile::BoundedRead{SafeFile::ReadStatus::TooLarge, {}}
                                               : SafeFile::ReadBounded(path, ListImporter::kMaxListFileBytes);
        if (!read.Ok()) {
            *this = QBListFile();
            m_check = read.status == SafeFile::ReadStatus::TooLarge ? Check::TooLarge : Check::Unreadable;
            return false;
        }
        *this = FromBytes(read.bytes);
        return true;
    });
}

QString QBListFile::ReadText(const QByteArray& bytes)
{
    return StringUtils::WithLFLineEnds(TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes));
}

QBListFile::Check QBListFile::CheckText(const QString& text)
{
    return QBListFile(text).LoadCheck();
}

QBListFile::Check QBListFile::CheckQBListFile(const QString& path)
{
    return Trail("QBListFile.CheckQBListFile", [&] {
        QBListFile list;
        list.Load(path);
        return list.LoadCheck();
    });
}

QString QBListFile::CheckMessage(Check check)
{
    switch (check) {
    case Check::NotFromQuickBooks:
        return QStringLiteral("The lists file you selected does not appear to have been generated by QuickBooks for "
                              "Windows, and is missing necessary information.");
    case Check::MissingLists:
        return QStringLiteral("This file is missing required values for preparing data for import into "
                              "QuickBooks.\n\nPlease make sure you are using a QuickBooks LIST file as detailed in "
                              "the documentation.");
    case Check::TooLarge:
        return QStringLiteral("The QuickBooks list file is larger than %1 MB, more than a QuickBooks list export "
                              "holds, and was not read.")
            .arg(ListImporter::kMaxListFileBytes / (1024 * 1024));
    case Check::Ok:
    case Check::Unreadable:
        break;
    }
    return {};
}

QBListFile::Check QBListFile::StartsAsTimerList(const QString& path)
{
    return Trail("QBListFile.StartsAsTimerList", [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Check::Unreadable;
        const QByteArray start = file.read(9);
        return start.compare("!TIMERHDR", Qt::CaseInsensitive) == 0 ? Check::Ok : Check::NotFromQuickBooks;
    });
}

QString QBListFile::HeaderLine(const QString& type) const
{
    const auto at = m_headers.constFind(type.toUpper());
    return at == m_headers.cend() ? QString() : at->Line();
}

QStringList QBListFile::HeaderFields(const QString& type) const
{
    return m_headerFields.value(type.toUpper());
}

qsizetype QBListFile::columnOf(const QString& type, const QString& column) const
{
    const auto at = m_headerFields.constFind(type.toUpper());
    if (at == m_headerFields.cend())
        return -1;
    for (qsizetype i = 1; i < at->size(); ++i) {
        if (qbSameText(at->at(i), column))
            return i;
    }
    return -1;
}

QString QBListFile::Field(const Record& record, const QString& column) const
{
    const qsizetype at = columnOf(record.Type(), column);
    return at < 0 ? QString() : record.FieldAt(at);
}

const std::vector<QBListFile::Record>* QBListFile::recordsOf(const QString& type) const
{
    const auto at = m_records.constFind(type);
    return at == m_records.cend() ? nullptr : &*at;
}

const QBListFile::Record* QBListFile::findByName(const QString& type, const QString& name) const
{
    const auto* records = recordsOf(type);
    if (!records || name.isEmpty())
        return nullptr;
    const auto byName = m_byName.constFind(type);
    if (byName == m_byName.cend())
        return nullptr;
    const QString wanted = ListNames::Composed(name);
    const auto places = std::equal_range(byName->cbegin(), byName->cend(), std::make_pair(qHash(wanted.toCaseFolded()), 0),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
    // The name spelled just so first; else the one record of that name, and
    // of two spelled otherwise, neither.
    const Record* only = nullptr;
    QString onlyName;
    for (auto place = places.first; place != places.second; ++place) {
        const Record& record = (*records)[size_t(place->second)];
        const QString stored = ListNames::Composed(Field(record, kQBNameColumn));
        if (stored == wanted)
            return &record;
        if (!ListNames::Same(stored, wanted))
            continue;
        if (only && stored != onlyName)
            return nullptr;
        if (!only) {
            only = &record;
            onlyName = stored;
        }
    }
    return only;
}

const QBListFile::Record* QBListFile::FindCustomer(const QString& name) const
{
    return Trail("QBExporter.FindClientInfo", [&]() -> const Record* {
        // A customer's name never holds the colon that joins a job to it.
        if (name.contains(QLatin1Char(':')))
            return nullptr;
        return findByName(QStringLiteral("CUST"), name);
    });
}

const QBListFile::Record* QBListFile::FindJob(const QString& client, const QString& project) const
{
    if (project.isEmpty())
        return FindCustomer(client);
    return findByName(QStringLiteral("CUST"), client + QLatin1Char(':') + project);
}

std::vector<const QBListFile::Record*> QBListFile::GetJobsForClient(const QString& client) const
{
    return Trail("QBExporter.GetJobsForClient", [&] {
        std::vector<const Record*> jobs;
        const auto* records = recordsOf(QStringLiteral("CUST"));
        if (!records || client.isEmpty())
            return jobs;
        const auto places = std::equal_range(m_jobsOf.cbegin(), m_jobsOf.cend(),
                                             std::make_pair(qHash(ListNames::Folded(client)), 0),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto place = places.first; place != places.second; ++place) {
            const Record& record = (*records)[size_t(place->second)];
            const QString name = Field(record, kQBNameColumn);
            if (ListNames::Same(name.left(name.indexOf(QLatin1Char(':'))), client))
                jobs.push_back(&record);
        }
        return jobs;
    });
}

const QBListFile::Record* QBListFile::GetEmployeeListings(const QString& name) const
{
    return Trail("QBExporter.GetEmployeeListings", [&] { return findByName(QStringLiteral("EMP"), name); });
}

const QBListFile::Record* QBListFile::GetItemListings(const QString& name) const
{
    return Trail("QBExporter.GetItemListings", [&] { return findByName(QStringLiteral("INVITEM"), name); });
}

std::vector<const QBListFile::Record*> QBListFile::GetClassListings() const
{
    std::vector<const Record*> classes;
    if (const auto* records = recordsOf(QStringLiteral("CLASS"))) {
        for (const Record& record : *records)
            classes.push_back(&record);
    }
    return classes;
}

QString QBListFile::GetEmployeeTimeStamp() const
{
    return Trail("QBExporter.GetEmployeeTimeStamp", [&] {
        const auto* records = recordsOf(QStringLiteral("EMP"));
        if (!records || records->empty())
            return QString();
        return Field(records->front(), QStringLiteral("TIMESTAMP"));
    });
}

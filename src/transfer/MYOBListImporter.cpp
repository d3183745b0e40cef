#include "transfer/MYOBListImporter.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "core/StringUtils.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/ProjectListing.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"
#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"
#include "transfer/ListNameIndex.h"

#include <QStringMatcher>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

// Named, so that these helpers never meet their namesakes of the other
// importers when sources are compiled in batches.
namespace myob {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Sets the property; true when that changed its value.
template <typename T>
bool put(T& property, const T& value)
{
    if (property == value)
        return false;
    property = value;
    return true;
}

template <typename Listing>
bool putName(Listing& item, const QString& name)
{
    if (item.Name() == name)
        return false;
    item.Name(name);
    return true;
}

// An amount in the file's own form, whatever the user's locale and
// whatever currency sign or code stands with it ("$1,250.00", "€1.250,00",
// "CHF 1 250,75", "-$12.50"): of "." and ",", the last one is the decimal
// point unless it is the only one of its kind and three digits follow it,
// which makes it a thousands separator ("1,250"). The text is read whole:
// before and after the number only a currency sign or code, blanks and one
// minus sign; inside it only digits, the two marks and blanks or
// apostrophes that group thousands. Nothing for any other text, or for an
// amount larger than ListImporter::kLargestAmount in size; 0 for a blank one.
std::optional<double> moneyOf(QStringView text)
{
    const auto isMark = [](char16_t u) { return u == u'.' || u == u','; };
    const auto isDigit = [](char16_t u) { return u >= u'0' && u <= u'9'; };
    const auto isGroup = [](QChar c) { return c.isSpace() || c == u'\'' || c == u'\u2019'; };
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isDigit(text[i].unicode()) || isMark(text[i].unicode())) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return text.trimmed().isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    // The sign or code around the number: letters, currency signs, blanks
    // and one minus.
    int minuses = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == first)
            i = last;
        else if (text[i] == u'-' || text[i] == u'\u2212')
            ++minuses;
        else if (!text[i].isLetter() && text[i].category() != QChar::Symbol_Currency && !text[i].isSpace())
            return std::nullopt;
    }
    if (minuses > 1)
        return std::nullopt;
    // The digits and marks, ASCII only, kept on the stack: a card holds
    // several amounts and there are many cards.
    QVarLengthArray<char, 64> digits;
    for (qsizetype i = first; i <= last; ++i) {
        const char16_t u = text[i].unicode();
        if (isDigit(u) || isMark(u))
            digits.append(static_cast<char>(u));
        else if (!isGroup(text[i]))
            return std::nullopt;
    }
    if (std::none_of(digits.cbegin(), digits.cend(), [&](char c) { return isDigit(static_cast<char16_t>(c)); }))
        return std::nullopt;
    qsizetype point = -1;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (digits[i] == '.' || digits[i] == ',')
            point = i;
    }
    QVarLengthArray<char, 64> number;
    if (minuses > 0)
        number.append('-');
    if (point < 0) {
        number.append(digits.constData(), digits.size());
    } else {
        const char mark = digits[point];
        const char other = mark == '.' ? ',' : '.';
        const bool alone = std::count(digits.cbegin(), digits.cend(), mark) == 1 &&
                           std::find(digits.cbegin(), digits.cend(), other) == digits.cend();
        const bool grouping = alone && digits.size() - point - 1 == 3;
        for (qsizetype i = 0; i < point; ++i) {
            if (digits[i] != '.' && digits[i] != ',')
                number.append(digits[i]);
        }
        if (!grouping)
            number.append('.');
        number.append(digits.constData() + point + 1, digits.size() - point - 1);
    }
    const double value = Utilities::Val(QString::fromLatin1(number.constData(), number.size()));
    if (!std::isfinite(value) || std::fabs(value) > ListImporter::kLargestAmount)
        return std::nullopt;
    return value;
}

// The longest line read as a record; a longer one is no card AccountEdge
// writes, and is counted and passed over.
constexpr qsizetype kMaxRecordChars = 1024 * 1024;

// AccountEdge's mark for a card without an ID: a stored client coded so is
// left alone when only codes are refreshed.
const QString kNoCardID = QStringLiteral("*None");

} // namespace myob

std::optional<double> MYOBListImporter::MoneyOf(QStringView text) { return myob::moneyOf(text); }

MYOBListImporter::MYOBListImporter(QString file) : SrcFile(std::move(file)) {}
MYOBListImporter::~MYOBListImporter() = default;
MYOBListImporter::MYOBListImporter(MYOBListImporter&&) noexcept = default;

bool MYOBListImporter::Import(ListKind kind)
{
    return Trail("MYOBListImporter.Import", [&] {
        const Layout* layout = layoutOf(kind);
        const char* label = nullptr;
        ListRowOutcome (MYOBListImporter::*importRecord)(const Fields&) = nullptr;
        switch (kind) {
        case ListKind::Clients:
            label = "MYOBListImporter.ImportClients";
            importRecord = &MYOBListImporter::importCustomer;
            break;
        case ListKind::Projects:
            label = "MYOBListImporter.ImportProjects";
            importRecord = &MYOBListImporter::importJob;
            break;
        case ListKind::Categories:
            label = "MYOBListImporter.ImportActivities";
            importRecord = &MYOBListImporter::importActivity;
            break;
        case ListKind::Timekeepers:
            label = "MYOBListImporter.ImportEmployees";
            importRecord = &MYOBListImporter::importEmployee;
            break;
        default:
            return true;
        }
        m_kind = kind;
        SaveCause.clear();
        DataFile.clear();
        RowCause.clear();
        Refused.clear();
        m_shortNames.clear();
        TooFewFields = 0;
        // The bytes are decoded a line at a time: only the line being read
        // is held as text.
        QByteArray bytes;
        const ListImporter::LoadStatus status = ListImporter::ReadListBytes(SrcFile, bytes, LoadProblem);
        TooLarge = status == ListImporter::LoadStatus::TooLarge;
        if (status != ListImporter::LoadStatus::Loaded)
            return false;
        m_db = DBOps::DataDB();
        if (!m_db)
            return true;
        m_keepDuplicates = Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates);
        const qsizetype lineCount = ListFileLines::LineFeeds(bytes) + 1;
        ListFileLines lines(std::move(bytes));
        Trail(label, [&] {
            importRecords(lines, lineCount, *layout,
                          [&](const Fields& fields) { return (this->*importRecord)(fields); });
        });
        return true;
    });
}

QString MYOBListImporter::CountsText() const
{
    QString word;
    switch (m_kind) {
    case ListKind::Projects:
        word = QStringLiteral("Project");
        break;
    case ListKind::Categories:
        word = QStringLiteral("Billing category");
        break;
    case ListKind::Timekeepers:
        word = QStringLiteral("Timekeeper");
        break;
    default:
        word = QStringLiteral("Client");
        break;
    }
    QString passed;
    if (Inactive > 0)
        passed += QLatin1Char(' ') + StringUtils::Counted(Inactive, QStringLiteral("%1 inactive card was passed over."),
                                                          QStringLiteral("%1 inactive cards were passed over."));
    if (TooLong > 0)
        passed += QLatin1Char(' ') + StringUtils::Counted(TooLong, QStringLiteral("%1 line was too long to be read."),
                                                          QStringLiteral("%1 lines were too long to be read."));
    if (ColonChanges > 0)
        passed += QStringLiteral(" In ") +
                  StringUtils::Counted(ColonChanges, QStringLiteral("name"), QStringLiteral("names")) +
                  QStringLiteral(" a colon was changed to a hyphen.");
    if (TooFewFields > 0)
        passed += QLatin1Char(' ') +
                  StringUtils::Counted(TooFewFields,
                                       QStringLiteral("%1 line had fewer fields than a record of this list and was "
                                                      "not imported: "),
                                       QStringLiteral("%1 lines had fewer fields than a record of this list and were "
                                                      "not imported: ")) +
                  m_shortNames.join(QStringLiteral(", ")) + QLatin1Char('.');
    for (const QString& refused : Refused)
        passed += QLatin1Char(' ') + refused;
    return ListSentence(word, {.unchanged = true}) + passed;
}

MYOBListImporter::FoundID MYOBListImporter::findID(ListKind kind, const QString& name, int clientID)
{
    FoundID found;
    if (!m_index)
        m_index = std::make_unique<ListNameIndex>(m_db);
    if (!m_index->Load(kind))
        return found;
    found.ok = true;
    const ListNameTable::Match match = m_index->Match(kind, name, clientID);
    found.id = match.id;
    found.addedNow = match.addedNow;
    if (match.Ambiguous()) {
        found.ambiguous = true;
        Refused << QStringLiteral("\"%1\" was not imported").arg(name) + match.AmbiguityReason();
    }
    return found;
}

ListRowOutcome MYOBListImporter::refuseSecond(const QString& name, const QString& key)
{
    Refused << QStringLiteral("The card \"%1\" (%2) was not imported: an earlier card of the file has the same "
                              "name, and a second card is never written over the first.")
                   .arg(name, key);
    return ListRowOutcome::Skipped;
}

ListRowOutcome MYOBListImporter::refuseAmount(const QString& what, const QString& name, const QString& key,
                                              const QString& amount, QStringView text)
{
    // A long text is shown by its start.
    constexpr qsizetype kShown = 40;
    Refused << QStringLiteral("The %1 \"%2\" (%3) was not imported: its %4 \"%5\" is not an amount, or is larger "
                              "than 1,000,000,000,000.")
                   .arg(what, name, key, amount,
                        text.left(kShown).toString() + (text.size() > kShown ? QStringLiteral("…") : QString()));
    return ListRowOutcome::Skipped;
}

MYOBListImporter::Found MYOBListImporter::find(ListKind kind, const QString& name, int clientID)
{
    Found found;
    static_cast<FoundID&>(found) = findID(kind, name, clientID);
    if (!found.ok || found.id <= 0)
        return found;
    const QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE %2ID = ?").arg(ListKinds::Table(kind), ListKinds::Prefix(kind));
    found.row = QMDQuery::selectRows(m_db, "MYOBListImporter.find", sql, {found.id});
    found.ok = found.row != nullptr;
    if (found.row && found.row->AtEnd())
        found.row.reset();
    return found;
}

void MYOBListImporter::added(ListKind kind, const QString& name, int id, int clientID)
{
    if (m_index)
        m_index->Add(kind, name, id, clientID);
}

QString MYOBListImporter::colonFree(const QString& name)
{
    if (!name.contains(QLatin1Char(':')))
        return name;
    ++ColonChanges;
    return QString(name).replace(QLatin1Char(':'), QLatin1Char('-'));
}

const MYOBListImporter::Layout* MYOBListImporter::layoutOf(ListKind kind)
{
    static constexpr Layout kCustomers{"Co./Last Name\tFirst Name\tCard ID\tCard Status", 124, 3};
    static constexpr Layout kJobs{"Job Number\tJob Name\tSub Job Of\tHeader\tDescription", 12, 11};
    static constexpr Layout kActivities{
        "Activity ID\tActivity Name\tDescription\tUse Desc. On Sale\tNon-Hourly", 12, 11};
    static constexpr Layout kEmployees{"Co./Last Name\tFirst Name\tCard ID\tCard Status\tCurrency Code", 118, 3};
    switch (kind) {
    case ListKind::Clients:
        return &kCustomers;
    case ListKind::Projects:
        return &kJobs;
    case ListKind::Categories:
        return &kActivities;
    case ListKind::Timekeepers:
        return &kEmployees;
    default:
        return nullptr;
    }
}

MYOBListImporter::LineRole MYOBListImporter::lineRole(const QStringMatcher& titles, const Layout& layout,
                                                      QStringView line, Fields& fields)
{
    // The header may stand anywhere, and carries more titles than these.
    if (titles.indexIn(line) >= 0)
        return LineRole::Header;
    if (line.size() > myob::kMaxRecordChars)
        return LineRole::TooLong;
    // One list, whose room serves every line.
    ListImporter::SplitFields(line, fields);
    if (fields.size() < layout.fieldCount)
        return LineRole::Short;
    if (fields.at(layout.statusField).compare(u"N", Qt::CaseInsensitive) != 0)
        return LineRole::Inactive;
    return LineRole::Record;
}

MYOBListImporter::LineRole MYOBListImporter::RecordLine(ListKind kind, QStringView line, Fields& fields)
{
    const Layout* layout = layoutOf(kind);
    if (!layout)
        return LineRole::Short;
    const QStringMatcher titles(QString::fromLatin1(layout->titles), Qt::CaseInsensitive);
    return lineRole(titles, *layout, line, fields);
}

void MYOBListImporter::importRecords(ListFileLines& lines, qsizetype lineCount, const Layout& layout,
                                     const std::function<ListRowOutcome(const Fields& fields)>& importRecord)
{
    // The header is searched for in every line, so its matcher is built once.
    const QStringMatcher titles(QString::fromLatin1(layout.titles), Qt::CaseInsensitive);
    // A customer or job is saved by one statement, which cannot leave half
    // of itself behind; an activity or employee card takes several.
    const bool several = m_kind == ListKind::Categories || m_kind == ListKind::Timekeepers;
    ListImportRun run(m_db, "MYOBListImporter.Import",
                      several ? ListImportRun::RowSaves::SeveralStatements : ListImportRun::RowSaves::OneStatement);
    if (!m_index)
        m_index = std::make_unique<ListNameIndex>(m_db);
    if (m_index->Load(m_kind))
        m_index->Reserve(m_kind, lineCount);
    Fields fields;
    fields.reserve(layout.fieldCount);
    int failedUsers = 0;
    // Only a fault of this import is told as its cause.
    m_db->ClearWriteFault();
    QStringView line;
    while (lines.Next(line)) {
        switch (lineRole(titles, layout, line, fields)) {
        case LineRole::Header:
            continue;
        case LineRole::Short:
            // A blank line holds no card; any other line too short to be a
            // record is counted and named by its first field.
            if (!line.trimmed().isEmpty()) {
                ++TooFewFields;
                m_shortNames << QLatin1Char('"') + fields.value(0).trimmed().toString() + QLatin1Char('"');
            }
            continue;
        case LineRole::TooLong:
            ++TooLong;
            continue;
        case LineRole::Inactive:
            ++Inactive;
            continue;
        case LineRole::Record:
            break;
        }
        // The cause is read as the record fails, before its rollback clears
        // the statement's error.
        const auto saveRecord = [&] {
            const ListRowOutcome outcome = importRecord(fields);
            if (outcome == ListRowOutcome::Failed && RowCause.isEmpty()) {
                RowCause = m_db->FailureCause();
                DataFile = m_db->FilePath();
            }
            return outcome;
        };
        if (run.Row(saveRecord) == ListRowOutcome::Failed)
            ++failedUsers;
    }
    if (!run.Finish()) {
        // The commit was refused and took every saved record with it.
        failedUsers += run.Counts.Added + run.Counts.Updated;
        run.Counts.LoseSaved();
        SaveCause = m_db->FailureCause();
        if (SaveCause.isEmpty())
            SaveCause = QStringLiteral("the change could not be committed");
        DataFile = m_db->FilePath();
    }
    *this += run.Counts;
    if (m_kind == ListKind::Timekeepers)
        UserSaveFailure += failedUsers;
}

ListRowOutcome MYOBListImporter::importActivity(const Fields& fields)
{
    const QString key = fields.at(0).toString();
    const QString name = fields.at(1).toString();
    // The program keeps its own invoice category.
    if (key.isEmpty() || name.isEmpty() || myob::same(key, QStringLiteral("InvoiceCategory")))
        return ListRowOutcome::Skipped;
    const Found found = find(ListKind::Categories, name);
    if (!found.ok)
        return ListRowOutcome::Failed;
    if (found.ambiguous)
        return ListRowOutcome::Skipped;
    if (found.row && found.addedNow)
        return refuseSecond(name, QStringLiteral("activity ID ") + key);
    if (found.row && m_keepDuplicates) {
        CategoryListing category(m_db, *found.row);
        if (myob::same(category.ExternalRef, key))
            return ListRowOutcome::Unchanged;
        category.ExternalRef = key;
        return category.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
    }
    const EntryType type = fields.at(4).compare(u"X", Qt::CaseInsensitive) == 0 ? EntryType::Expense
                                                             : EntryType::Activity;
    const std::optional<double> rateRead = myob::moneyOf(fields.at(7));
    if (!rateRead)
        return refuseAmount(QStringLiteral("activity"), name, QStringLiteral("activity ID ") + key,
                            QStringLiteral("rate"), fields.at(7));
    const double rate = *rateRead;
    const bool taxable = fields.at(9).compare(u"Y", Qt::CaseInsensitive) == 0;
    const QString ledesType = fields.at(8).toString();
    if (!found.row) {
        CategoryListing category(m_db, name, rate, type, false, name);
        category.ExternalRef = key;
        category.LEDESType = ledesType;
        category.Taxable1 = taxable;
        if (!category.Save())
            return ListRowOutcome::Failed;
        added(ListKind::Categories, name, category.GetID());
        return ListRowOutcome::Added;
    }
    // The report alias, markup, other taxes and hidden mark are not in the
    // file: they stay as stored.
    CategoryListing category(m_db, *found.row);
    bool changed = myob::putName(category, name);
    changed |= myob::put(category.Rate, rate);
    changed |= myob::put(category.Type, type);
    changed |= myob::put(category.ExternalRef, key);
    changed |= myob::put(category.LEDESType, ledesType);
    changed |= myob::put(category.Taxable1, taxable);
    if (!changed)
        return ListRowOutcome::Unchanged;
    return category.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
}

ListRowOutcome MYOBListImporter::importEmployee(const Fields& fields)
{
    // The timekeeper is looked up under the name it would be stored with,
    // so a card without a first name finds its timekeeper again.
    UserListing incoming(m_db, fields.at(1).toString(), fields.at(0).toString(), fields.at(2).toString());
    if (incoming.Name().isEmpty())
        return ListRowOutcome::Skipped;
    const Found found = find(ListKind::Timekeepers, incoming.Name());
    if (!found.ok)
        return ListRowOutcome::Failed;
    if (found.ambiguous)
        return ListRowOutcome::Skipped;
    if (found.row && found.addedNow)
        return refuseSecond(incoming.Name(), QStringLiteral("card ID ") + incoming.ExternalReference);
    if (!found.row) {
        if (!incoming.Save())
            return ListRowOutcome::Failed;
        added(ListKind::Timekeepers, incoming.Name(), incoming.GetID());
        return ListRowOutcome::Added;
    }
    UserListing user(m_db, *found.row);
    if (m_keepDuplicates) {
        if (myob::same(user.ExternalReference, incoming.ExternalReference))
            return ListRowOutcome::Unchanged;
        user.ExternalReference = incoming.ExternalReference;
        return user.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
    }
    // The LEDES role and hidden mark are not in the file: they stay.
    bool changed = myob::putName(user, incoming.Name());
    changed |= myob::put(user.FirstName, incoming.FirstName);
    changed |= myob::put(user.LastName, incoming.LastName);
    changed |= myob::put(user.ExternalReference, incoming.ExternalReference);
    if (!changed)
        return ListRowOutcome::Unchanged;
    return user.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
}

ListRowOutcome MYOBListImporter::importJob(const Fields& fields)
{
    const QString number = fields.at(0).toString();
    const QString name = fields.at(1).toString();
    const QString clientName = fields.at(10).toString();
    const QString description = fields.at(4).toString();
    if (number.isEmpty() || name.isEmpty() || clientName.isEmpty())
        return ListRowOutcome::Skipped;
    // Client and project are looked up apart, so a colon in either name
    // cannot split them wrongly.
    FoundID client = findID(ListKind::Clients, clientName);
    // A customer card's colons became hyphens when it was imported.
    if (client.ok && !client.ambiguous && client.id == 0 && clientName.contains(QLatin1Char(':')))
        client = findID(ListKind::Clients, QString(clientName).replace(QLatin1Char(':'), QLatin1Char('-')));
    if (!client.ok)
        return ListRowOutcome::Failed;
    if (client.ambiguous)
        return ListRowOutcome::Skipped;
    const int clientID = client.id;
    if (clientID == 0) {
        ++ClientMissCount;
        return ListRowOutcome::Skipped;
    }
    const Found found = find(ListKind::Projects, name, clientID);
    if (!found.ok)
        return ListRowOutcome::Failed;
    if (found.ambiguous)
        return ListRowOutcome::Skipped;
    if (found.row && found.addedNow)
        return refuseSecond(name, QStringLiteral("job number ") + number);
    if (found.row && m_keepDuplicates) {
        ProjectListing project(m_db, *found.row);
        if (myob::same(project.ExternalReference, number))
            return ListRowOutcome::Unchanged;
        project.ExternalReference = number;
        return project.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
    }
    if (!found.row) {
        ProjectListing project(m_db, number);
        project.Name(name);
        project.client = clientID;
        project.Description = description;
        project.ExternalReference = number;
        if (!project.Save())
            return ListRowOutcome::Failed;
        added(ListKind::Projects, name, project.GetID(), clientID);
        return ListRowOutcome::Added;
    }
    // Estimate, rates, purchase order, custom data, launcher and hidden mark
    // are not in the file: they stay as stored.
    ProjectListing project(m_db, *found.row);
    bool changed = myob::putName(project, name);
    if (project.JobNum() != number) {
        project.JobNum(number);
        changed = true;
    }
    changed |= myob::put(project.Description, description);
    changed |= myob::put(project.ExternalReference, number);
    if (!changed)
        return ListRowOutcome::Unchanged;
    return project.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
}

ListRowOutcome MYOBListImporter::importCustomer(const Fields& fields)
{
    // A colon would split the client's projects' full names.
    const QString name = colonFree(fields.at(0).toString());
    const QString code = fields.at(2).toString();
    if (name.isEmpty() || code.isEmpty()) {
        ++ClientSkipCount;
        return ListRowOutcome::Skipped;
    }
    const Found found = find(ListKind::Clients, name);
    if (!found.ok)
        return ListRowOutcome::Failed;
    if (found.ambiguous)
        return ListRowOutcome::Skipped;
    if (found.row && found.addedNow)
        return refuseSecond(name, QStringLiteral("card ID ") + code);
    if (found.row && m_keepDuplicates) {
        ClientListing client(m_db, *found.row);
        if (myob::same(client.Code, code) || myob::same(client.Code, myob::kNoCardID))
            return ListRowOutcome::Unchanged;
        client.Code = code;
        return client.Save() ? ListRowOutcome::Updated : ListRowOutcome::Failed;
    }
    // The calendar and hidden mark are not in the file, and a field the card
    // leaves blank carries nothing: an overwritten client keeps them. Its
    // company is the card's name only when it is new.
    const std::optional<double> billRate = myob::moneyOf(fields.at(94));
    if (!billRate)
        return refuseAmount(QStringLiteral("card"), name, QStringLiteral("card ID ") + code,
                            QStringLiteral("billing rate"), fields.at(94));
    const std::unique_ptr<ClientListing> client = found.row ? std::make_unique<ClientListing>(m_db, *found.row)
                                                            : std::make_unique<ClientListing>(m_db, name, code);
    bool changed = myob::putName(*client, name);
    changed |= myob::put(client->Code, code);
    if (!found.row)
        client->Company = name;
    if (!fields.at(94).isEmpty())
        changed |= myob::put(client->BillRate, *billRate);
    const struct {
        QString ClientListing::*property;
        int field;
    } texts[] = {
        {&ClientListing::Contact, 19},  {&ClientListing::Address1, 5},  {&ClientListing::Address2, 6},
        {&ClientListing::City, 9},      {&ClientListing::State, 10},    {&ClientListing::Zip, 11},
        {&ClientListing::Country, 12},  {&ClientListing::Telephone, 13}, {&ClientListing::Email, 17},
        {&ClientListing::ExternalReference, 123},
    };
    for (const auto& text : texts) {
        if (!fields.at(text.field).isEmpty())
            changed |= myob::put((*client).*text.property, fields.at(text.field).toString());
    }
    if (found.row && !changed)
        return ListRowOutcome::Unchanged;
    if (!client->Save())
        return ListRowOutcome::Failed;
    if (!found.row) {
        added(ListKind::Clients, name, client->GetID());
        return ListRowOutcome::Added;
    }
    return ListRowOutcome::Updated;
}

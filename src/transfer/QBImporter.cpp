#include "transfer/QBImporter.h"

#include "app/App.h"
#include "app/DuplicateChecks.h"
#include "core/Prefs.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/Transaction.h"
#include "data/UserListing.h"
#include "transfer/ListImporter.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Field positions of the records, counted from 0 (the record word). The Mac
// layout (version 2) moves a few customer columns.
constexpr int kIifCustFields = 58;
constexpr int kIifCustHidden = 57;
int iifCodeColumn(int version) { return version == 1 ? 44 : 42; }
int iifJobNumColumn(int version) { return version == 1 ? 45 : 43; }
constexpr int kIifCustCustom = 44;
constexpr int kIifCustPONum = 45;
constexpr int kIifCustEstimate = 46;
// An employee is found by fields 1 and 2 and named by 24 and 26.
constexpr int kIifEmpKeyFields = 3;
constexpr int kIifEmpFields = 27;
// An item is judged by fields up to 19 and stored from fields up to 24.
constexpr int kIifItemKeyFields = 20;
constexpr int kIifItemFields = 25;

// QuickBooks puts quotes around text that holds a comma; they are no part
// of the value.
QString iifNoQuotes(const QString& text) { return QString(text).remove(QLatin1Char('"')); }

bool iifSame(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool iifHasInvoice(const QString& text) { return text.contains(QLatin1String("invoice"), Qt::CaseInsensitive); }

// City, state and zip of the one address line "City, ST 12345": the last
// word is the zip and the word before it the state.
struct IifCityLine {
    QString city;
    QString state;
    QString zip;
};

IifCityLine iifSplitCityLine(const QString& field)
{
    QString line = iifNoQuotes(field);
    line.remove(QLatin1Char(','));
    IifCityLine parts;
    const auto lastWord = [](const QString& text, QString& rest) {
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
        rest = space < 0 ? QString() : text.left(space);
        return space < 0 ? text : text.mid(space + 1);
    };
    QString rest;
    parts.zip = lastWord(line, rest);
    parts.state = lastWord(rest, parts.city);
    return parts;
}

} // namespace

void QBImporter::checkVersion()
{
    QFile file(SrcFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    ListVersion = file.read(300).toLower().contains("macintosh") ? 2 : 1;
}

bool QBImporter::section(const QString& text, const QString& header, Qt::CaseSensitivity headerCase,
                         const QString& word, QList<QStringList>& records)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList all = lines.split(QLatin1Char('\n'));
    qsizetype at = 0;
    while (at < all.size() && all.at(at).section(QLatin1Char('\t'), 0, 0).compare(header, headerCase) != 0)
        ++at;
    if (at == all.size())
        return false;
    for (++at; at < all.size(); ++at) {
        QStringList fields = all.at(at).split(QLatin1Char('\t'));
        if (!iifSame(fields.constFirst(), word))
            break;
        records.append(std::move(fields));
    }
    return true;
}

bool QBImporter::Import(ListKind kind)
{
    return Trail("QBImporter.Import", [&] {
        struct Section {
            const char* header;
            Qt::CaseSensitivity headerCase;
            const char* word;
            std::function<Outcome(const QStringList&)> parse;
        };
        Section sec{};
        switch (kind) {
        case ListKind::Clients:
        case ListKind::Projects:
            sec = {"!CUST", Qt::CaseInsensitive, "CUST", [&](const QStringList& fields) {
                       // A record is the client's or the job's list by its name,
                       // so a short one is counted once, by the list it is of.
                       const bool isJob = fields.value(1).contains(QLatin1Char(':'));
                       if (isJob != (kind == ListKind::Projects))
                           return Outcome::Passed;
                       if (fields.size() < kIifCustFields) {
                           ++ShortCount;
                           return Outcome::Passed;
                       }
                       // Only active customers are taken.
                       if (!iifSame(fields.at(kIifCustHidden), QStringLiteral("N")))
                           return Outcome::Passed;
                       return isJob ? ParseProject(fields) : ParseClient(fields);
                   }};
            break;
        case ListKind::Categories:
            sec = {"!INVITEM", Qt::CaseInsensitive, "INVITEM",
                   [&](const QStringList& fields) { return ParseCategory(fields); }};
            break;
        case ListKind::Timekeepers:
            // QuickBooks writes this header in capitals only.
            sec = {"!EMP", Qt::CaseSensitive, "EMP", [&](const QStringList& fields) { return ParseEmployee(fields); }};
            break;
        default:
            return false;
        }
        m_db = DBOps::DataDB();
        m_files = QMDFiles::Instance();
        if (!m_db || !m_files)
            return false;
        QString text;
        if (ListImporter::ReadListText(SrcFile, text, LoadProblem) != ListImporter::LoadStatus::Loaded)
            return false;
        if (ListVersion == 0)
            checkVersion();
        QList<QStringList> records;
        if (!section(text, QString::fromLatin1(sec.header), sec.headerCase, QString::fromLatin1(sec.word), records))
            return false;
        m_overwrite = !Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates);
        Transaction change(m_db, "QBImporter.Import");
        if (!change.Ready())
            return false;
        for (const QStringList& fields : records) {
            Savepoint part(m_db);
            if (sec.parse(fields) != Outcome::Failed)
                part.Release();
        }
        return change.Finish();
    });
}

QBImporter::Outcome QBImporter::saved(bool ok, bool existing)
{
    if (!ok) {
        ++SaveFailCount;
        return Outcome::Failed;
    }
    ++(existing ? UpdatedCount : AddedCount);
    return Outcome::Saved;
}

QBImporter::Outcome QBImporter::keptAsStored(DBObj& existing, QString& storedRef, const QString& ref,
                                             int& skipCount)
{
    ++skipCount;
    if (iifSame(storedRef, ref))
        return Outcome::Passed;
    storedRef = ref;
    if (existing.Save())
        return Outcome::Passed;
    ++SaveFailCount;
    return Outcome::Failed;
}

QBImporter::Outcome QBImporter::ParseClient(const QStringList& fields)
{
    return Trail("QBImporter.ParseClient", [&] {
        // The name loses its quotes as a job's client part does, so the
        // jobs find their client.
        const QString name = iifNoQuotes(fields.at(1));
        const QString code = fields.at(2);
        if (name.isEmpty()) {
            ++ShortCount;
            return Outcome::Passed;
        }
        const auto existing =
            std::dynamic_pointer_cast<ClientListing>(m_files->FindItemByName(ListKind::Clients, name));
        // A new code alone is taken first; the address follows on the next
        // import, once the codes agree.
        if (existing && m_overwrite && existing->Code.compare(code, Qt::CaseInsensitive) != 0) {
            existing->Code = code;
            return saved(existing->Save(), true);
        }
        if (existing && !m_overwrite) {
            ++ClientSkipCount;
            return Outcome::Passed;
        }
        if (Prefs::BoolPrefs(Prefs::kRequireClientCodes) && fields.at(iifCodeColumn(ListVersion)).isEmpty()) {
            ++ClientMissCount;
            return Outcome::Passed;
        }
        const auto client = existing ? existing : std::make_shared<ClientListing>(m_db, name, code);
        client->Contact = iifNoQuotes(fields.at(4));
        client->Company = iifNoQuotes(fields.at(5));
        client->Address1 = iifNoQuotes(fields.at(6));
        const IifCityLine city = iifSplitCityLine(fields.at(7));
        client->City = city.city;
        client->State = city.state;
        client->Zip = city.zip;
        client->Country = iifNoQuotes(fields.at(8));
        client->Telephone = iifNoQuotes(fields.at(14));
        return saved(client->Save(), existing != nullptr);
    });
}

QBImporter::Outcome QBImporter::ParseProject(const QStringList& fields)
{
    return Trail("QBImporter.ParseProject", [&] {
        const QString ref = fields.at(2);
        const QStringList parts = fields.at(1).split(QLatin1Char(':'));
        const QString clientName = iifNoQuotes(parts.at(0));
        const QString jobName = iifNoQuotes(parts.at(1));
        if (clientName.isEmpty() || jobName.isEmpty())
            return Outcome::Passed;
        const int clientID = m_files->ClientIDFromName(clientName);
        if (clientID <= 0) {
            ++ProjNoClientCount;
            return Outcome::Passed;
        }
        const auto existing = std::dynamic_pointer_cast<ProjectListing>(
            m_files->FindItemByName(ListKind::Projects, clientName + QLatin1Char(':') + jobName));
        if (existing && !m_overwrite)
            return keptAsStored(*existing, existing->ExternalReference, ref, ProjSkipCount);
        // Every record that gets this far takes an automatic number, even
        // one that then updates a project or is passed over.
        QString jobNumber;
        if (Prefs::BytePrefs(Prefs::kJobNumbering) == 0) {
            jobNumber = iifNoQuotes(fields.at(iifJobNumColumn(ListVersion)));
        } else {
            App* app = App::Current();
            if (!app)
                throw NilObjectException(QStringLiteral("No application object hands out job numbers."));
            jobNumber = QString::number(app->NextJobNumber(clientID), 'f', 0);
        }
        if (!existing && !m_overwrite && DuplicateChecks::CheckForDuplicateJobNum(jobNumber, clientID)) {
            ++ProjSkipCount;
            return Outcome::Passed;
        }
        const auto project = existing ? existing : std::make_shared<ProjectListing>(m_db, jobNumber);
        project->ExternalReference = ref;
        project->Name(jobName);
        if (project->JobNum().isEmpty()) {
            ++ProjMissCount;
            return Outcome::Passed;
        }
        if (Prefs::BoolPrefs(Prefs::kPromptForUserField))
            project->customData = iifNoQuotes(fields.at(kIifCustCustom));
        if (Prefs::BoolPrefs(Prefs::kPromptForPONumber))
            project->PONum = iifNoQuotes(fields.at(kIifCustPONum));
        if (Prefs::BoolPrefs(Prefs::kPromptForEstimate))
            project->Estimate(Utilities::LocaleVal(iifNoQuotes(fields.at(kIifCustEstimate))));
        project->client = clientID;
        return saved(project->Save(), existing != nullptr);
    });
}

QBImporter::Outcome QBImporter::ParseEmployee(const QStringList& fields)
{
    return Trail("QBImporter.ParseEmployee", [&] {
        if (fields.size() < kIifEmpKeyFields) {
            ++ShortCount;
            return Outcome::Passed;
        }
        const QString name = iifNoQuotes(fields.at(1));
        const QString ref = iifNoQuotes(fields.at(2));
        const auto existing =
            std::dynamic_pointer_cast<UserListing>(m_files->FindItemByName(ListKind::Timekeepers, name));
        if (existing && !m_overwrite)
            return keptAsStored(*existing, existing->ExternalReference, ref, UserSkipCount);
        if (fields.size() < kIifEmpFields || name.isEmpty()) {
            ++ShortCount;
            return Outcome::Passed;
        }
        const auto user = existing ? existing : std::make_shared<UserListing>(m_db, name, ref);
        user->FirstName = fields.at(24);
        user->LastName = fields.at(26);
        return saved(user->Save(), existing != nullptr);
    });
}

QBImporter::Outcome QBImporter::ParseCategory(const QStringList& fields)
{
    return Trail("QBImporter.ParseCategory", [&] {
        if (fields.size() < kIifItemKeyFields) {
            ++ShortCount;
            return Outcome::Passed;
        }
        const QString name = iifNoQuotes(fields.at(1));
        const QString ref = iifNoQuotes(fields.at(2));
        const QString type = iifNoQuotes(fields.at(4));
        QString description = iifNoQuotes(fields.at(19));
        const double price = Utilities::LocaleVal(iifNoQuotes(fields.at(ListVersion == 1 ? 12 : 10)));
        const bool service = iifSame(type, QStringLiteral("SERV"));
        if (!service && !iifSame(type, QStringLiteral("PART")) && !iifSame(type, QStringLiteral("OTHC")))
            return Outcome::Passed;
        // The invoice's own categories are not the file's to change.
        if (iifHasInvoice(name) || iifHasInvoice(description))
            return Outcome::Passed;
        if (name.isEmpty()) {
            ++ShortCount;
            return Outcome::Passed;
        }
        const auto existing =
            std::dynamic_pointer_cast<CategoryListing>(m_files->FindItemByName(ListKind::Categories, name));
        if (existing && !m_overwrite)
            return keptAsStored(*existing, existing->ExternalRef, ref, CatSkipCount);
        if (fields.size() < kIifItemFields) {
            ++ShortCount;
            return Outcome::Passed;
        }
        if (description.isEmpty())
            description = name;
        std::shared_ptr<CategoryListing> category = existing;
        if (!category) {
            category = std::make_shared<CategoryListing>(m_db, name, price, description);
            category->SetID(-1);
        }
        category->Type = service ? CategoryListing::kTypeActivity : CategoryListing::kTypeExpense;
        // The rate column of the Windows layout (field 10) tells an expense
        // without a price in either layout.
        if (!service && Utilities::LocaleVal(iifNoQuotes(fields.at(10))) == 0)
            category->NoRate = true;
        category->Taxable1 = !fields.at(22).isEmpty();
        category->Taxable2 = !fields.at(23).isEmpty();
        category->Taxable3 = !fields.at(24).isEmpty();
        const QString markupName = iifNoQuotes(fields.at(20));
        if (!markupName.isEmpty()) {
            if (const auto markup =
                    std::dynamic_pointer_cast<MarkupItem>(m_files->FindItemByName(ListKind::Markups, markupName))) {
                category->MarkupName = markupName;
                category->MarkupPct = static_cast<int>(std::trunc(markup->Percent));
            }
        }
        category->ExternalRef = ref;
        return saved(category->Save(), existing != nullptr);
    });
}

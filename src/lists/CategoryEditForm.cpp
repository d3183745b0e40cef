#include "lists/CategoryEditForm.h"

#include "app/App.h"
#include "app/DuplicateChecks.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <cmath>

namespace {

// The time export format (kTimeExportFormat) that writes LEDES files.
constexpr int kLedesExportFormat = 1;

constexpr std::array kTaxRates{Prefs::kTax1Rate, Prefs::kTax2Rate, Prefs::kTax3Rate};
constexpr std::array kTaxNames{Prefs::kTax1Name, Prefs::kTax2Name, Prefs::kTax3Name};

bool& taxFlag(CategoryListing& category, int n)
{
    return n == 0 ? category.Taxable1 : n == 1 ? category.Taxable2 : category.Taxable3;
}

// A category id that matches no stored category, for one not stored yet
// (0 is the standard category's).
constexpr int kUnstoredID = -1000;

} // namespace

CategoryEditForm::CategoryEditForm(const CategoryListing* listing, const QString& name, EntryType newType)
    : m_stored(listing ? std::make_unique<CategoryListing>(*listing) : nullptr)
    , m_name(listing ? listing->Name() : name)
    , m_newType(newType)
{
}

CategoryEditForm::~CategoryEditForm() = default;

int CategoryEditForm::CategoryID() const { return m_stored ? m_stored->GetID() : -1; }

QString CategoryEditForm::Title() const
{
    return Editing() ? QStringLiteral("Edit Billing Category") : QStringLiteral("New Billing Category");
}

bool CategoryEditForm::ShowsCode() { return Prefs::ShortPrefs(Prefs::kTimeExportFormat) == kLedesExportFormat; }

bool CategoryEditForm::TaxShown(int n) { return Prefs::DoublePrefs(kTaxRates.at(n)) > 0; }

QString CategoryEditForm::TaxCaption(int n)
{
    QString label = Prefs::StringPrefs(kTaxNames.at(n));
    if (label.trimmed().isEmpty())
        label = QStringLiteral("Tax ") + QString::number(n + 1);
    return QStringLiteral("Apply ") + label;
}

CategoryEditFields CategoryEditForm::Load() const
{
    return Trail("CategoryEditForm.Load", [&] {
        CategoryEditFields fields;
        fields.name = m_name;
        if (!m_stored) {
            fields.type = m_newType;
            fields.perUnit = m_newType != EntryType::Expense;
            return fields;
        }
        const CategoryListing& c = *m_stored;
        fields.alias = c.ReportAlias;
        fields.code = c.ExternalRef;
        fields.type = c.Type;
        fields.perUnit = c.Type != EntryType::Expense || !c.NoRate;
        fields.rate = RateEnabled(fields) ? FormatAmount(c.Rate) : QString();
        fields.taxes = {c.Taxable1, c.Taxable2, c.Taxable3};
        fields.retainerDefault = c.RetainerDefault;
        fields.markupName = c.MarkupName;
        fields.markupPct = c.MarkupPct;
        return fields;
    });
}

QString CategoryEditForm::StoredRate() const { return FormatAmount(m_stored ? m_stored->Rate : 0.0); }

bool CategoryEditForm::RateEnabled(const CategoryEditFields& fields)
{
    return fields.type == EntryType::Activity ||
           (fields.type == EntryType::Expense && fields.perUnit);
}

bool CategoryEditForm::OKEnabled(const CategoryEditFields& fields)
{
    if (fields.name.trimmed().isEmpty() || fields.alias.trimmed().isEmpty())
        return false;
    if (RateEnabled(fields) && fields.rate.trimmed().isEmpty())
        return false;
    return !(ShowsCode() && fields.code.trimmed().isEmpty());
}

std::shared_ptr<CategoryListing> CategoryEditForm::MakeResult(const CategoryEditFields& fields) const
{
    return Trail("CategoryEditForm.MakeResult", [&]() -> std::shared_ptr<CategoryListing> {
        // The copy keeps its id, also the standard category's fixed 0.
        auto result = m_stored ? std::make_shared<CategoryListing>(*m_stored)
                               : std::make_shared<CategoryListing>(DBOps::DataDB(), QString(), 0.0);
        if (!m_stored)
            result->SetID(-1);
        const QString name = fields.name.trimmed();
        const QString alias = fields.alias.trimmed();
        result->Name(name);
        result->ReportAlias = alias.isEmpty() ? name : alias;
        result->Type = fields.type;
        const bool rated = RateEnabled(fields);
        result->Rate = rated ? Utilities::QMRound(ReadAmount(fields.rate).value_or(0.0)) : 0.0;
        result->NoRate = !rated;
        result->MarkupName = fields.markupName;
        result->MarkupPct = static_cast<int>(std::lround(fields.markupPct));
        for (int n = 0; n < 3; ++n) {
            if (TaxShown(n))
                taxFlag(*result, n) = fields.taxes.at(n);
        }
        result->RetainerDefault = fields.retainerDefault;
        if (ShowsCode())
            result->ExternalRef = fields.code;
        return result;
    });
}

QString CategoryEditForm::CloseProblem(const CategoryListing& result) const
{
    return Trail("CategoryEditForm.CloseProblem", [&] {
        if (!DBOps::DataDB())
            return QStringLiteral("There is no open data file to keep the billing category in.");
        const QString name = result.Name().trimmed();
        if (name.isEmpty())
            return QStringLiteral("You must enter a billing category name.");
        if (ShowsCode() && result.ExternalRef.trimmed().isEmpty())
            return QStringLiteral("You must enter an activity code for LEDES exports.");
        if (m_stored && name == m_stored->Name())
            return QString();
        if (!DuplicateChecks::DupeItemCheck(ListKind::Categories, QStringLiteral("Name"), &result,
                                m_stored ? m_stored->GetID() : kUnstoredID))
            return QStringLiteral("You already have a billing category named \"") + name + QStringLiteral(".\"");
        return QString();
    });
}

bool CategoryEditForm::EntriesUseCategory() const
{
    return Trail("CategoryEditForm.EntriesUseCategory", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!m_stored || !db)
            return false;
        const auto rows = QMDQuery::selectRows(
            db, "CategoryEditForm.EntriesUseCategory",
            QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Category = ?"), {m_stored->GetID()});
        if (!rows)
            return false;
        return !rows->AtEnd() && rows->Value(0).toInt() > 0;
    });
}

QString CategoryEditForm::RateChangeQuestion()
{
    return QStringLiteral("Changing this billing rate could affect any database entries that use this billing "
                          "category if you make any changes to those entries. Are you sure you want to change the "
                          "billing rate?");
}

QString CategoryEditForm::FormatAmount(double amount)
{
    return CurrencyFormat::FormatWithPattern(Utilities::QMRound(amount), QStringLiteral("-#.00"));
}

std::optional<double> CategoryEditForm::ReadAmount(const QString& text) { return Globals::ReadTypedAmount(text); }

QString CategoryEditForm::RateProblem(const CategoryEditFields& fields)
{
    if (!RateEnabled(fields) || ReadAmount(fields.rate))
        return QString();
    return Globals::TypedAmountRefusal(fields.rate, QStringLiteral("billing rate"));
}

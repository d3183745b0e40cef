/*
 * Works out which fields the columns of a list file hold and what the List Import window calls
 * them. Project files alone vary: ProjectFields derives their layout from the column count and the
 * preferences, and ProjectNames walks that same result, so a name stays beside its field. The
 * other lists have fixed names whose positions have to match the enums in the header. Flag and
 * FlagOf write and read the yes-or-no columns.
 */
#include "transfer/ListFileColumns.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"

QList<ListFileColumns::ProjectField> ListFileColumns::ProjectFields(int fileColumns)
{
    QList<ProjectField> fields{ProjectField::Client, ProjectField::Name, ProjectField::JobNumber};
    // Seven columns are enough for the full layout, which has eleven fields; a seven-column file
    // therefore gets four fields past its last column. With five columns and only the estimate in
    // use, the result is client, name, job number, estimate, PO number.
    const bool all = fileColumns >= kProjectFieldCount;
    for (const ProjectField optional : {ProjectField::Estimate, ProjectField::Custom, ProjectField::Rate}) {
        if (all || ProjectFieldUsed(optional))
            fields << optional;
    }
    // Its place shifts with the optional fields before it: index 3 when none is in use, 6 when all
    // three are.
    fields << ProjectField::PONumber;
    if (all)
        fields << ProjectField::Description << ProjectField::ExternalRef << ProjectField::Hidden
               << ProjectField::Launcher;
    return fields;
}

bool ListFileColumns::ProjectFieldUsed(ProjectField field)
{
    switch (field) {
    case ProjectField::Estimate:
        return Prefs::BoolPrefs(Prefs::kPromptForEstimate);
    case ProjectField::Custom:
        return Prefs::BoolPrefs(Prefs::kPromptForUserField);
    case ProjectField::Rate:
        return Prefs::BytePrefs(Prefs::kStandardRateMode) == 2;
    default:
        return true;
    }
}

QStringList ListFileColumns::ProjectNames(int fileColumns)
{
    QStringList names;
    // The switch has no default: a field added without a case would add no name, and each later
    // name would stand one row too high.
    for (const ProjectField field : ProjectFields(fileColumns)) {
        switch (field) {
        case ProjectField::Client:
            names << QStringLiteral("Client name");
            break;
        case ProjectField::Name:
            names << Globals::ProjStr(1) + QStringLiteral(" name");
            break;
        case ProjectField::JobNumber:
            names << QStringLiteral("Job number");
            break;
        case ProjectField::Estimate:
            names << QStringLiteral("Estimate");
            break;
        case ProjectField::Custom:
            names << QStringLiteral("Custom field");
            break;
        case ProjectField::Rate:
            names << QStringLiteral("Billing rate");
            break;
        case ProjectField::PONumber:
            names << QStringLiteral("PO number");
            break;
        case ProjectField::Description:
            names << QStringLiteral("Description");
            break;
        case ProjectField::ExternalRef:
            names << QStringLiteral("External reference");
            break;
        case ProjectField::Hidden:
            names << QStringLiteral("Hidden");
            break;
        case ProjectField::Launcher:
            names << QStringLiteral("Launcher");
            break;
        }
    }
    return names;
}

QStringList ListFileColumns::CategoryNames()
{
    // Fourteen names in the order of the Category enum, kCatCount of them; moving one here without
    // the enum would label the wrong column.
    return {QStringLiteral("Category Name"), QStringLiteral("Report Alias"),  QStringLiteral("Billing Rate"),
            QStringLiteral("Type"),          QStringLiteral("No rate"),       QStringLiteral("Code"),
            QStringLiteral("LEDES type"),    QStringLiteral("Markup"),        QStringLiteral("Markup percent"),
            QStringLiteral("Taxable 1"),     QStringLiteral("Taxable 2"),     QStringLiteral("Taxable 3"),
            QStringLiteral("Retainer default"), QStringLiteral("Hidden")};
}

QStringList ListFileColumns::ClientNames()
{
    // The first thirteen end at Email, index 12, so External reference falls on kClExternalRef,
    // 13.
    return {QStringLiteral("Name"),          QStringLiteral("Client code"),        QStringLiteral("Billing rate"),
            QStringLiteral("Contact name"),  QStringLiteral("Company"),            QStringLiteral("Address1"),
            QStringLiteral("Address2"),      QStringLiteral("City"),               QStringLiteral("State/Province"),
            QStringLiteral("Postal code"),   QStringLiteral("Country"),            QStringLiteral("Phone"),
            QStringLiteral("Email"),         QStringLiteral("External reference"), QStringLiteral("Calendar"),
            QStringLiteral("Hidden")};
}

QStringList ListFileColumns::MarkupNames()
{
    return {QStringLiteral("Markup Name"), QStringLiteral("Percentage"), QStringLiteral("Hidden")};
}

QStringList ListFileColumns::TimekeeperNames()
{
    return {QStringLiteral("First name"), QStringLiteral("Last name"), QStringLiteral("Code"),
            QStringLiteral("LEDES role"), QStringLiteral("Name"),      QStringLiteral("Hidden")};
}

QString ListFileColumns::Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool ListFileColumns::FlagOf(const QString& text)
{
    // Trimming lets " Yes " count as yes; whatever is not one of the four words, empty text and
    // "2" included, reads as no.
    const QString t = text.trimmed();
    for (const char* yes : {"1", "yes", "y", "true"}) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

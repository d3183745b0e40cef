#include "lists/ListEditorChecks.h"

#include "app/App.h"
#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"

namespace {

bool isFree(const QString& listType, const QString& field, const ListItemInterface& item, int id)
{
    App* app = App::Current();
    return !app || app->ListValueIsFree(listType, field, item, id);
}

QString taken(const QString& what, const QString& value)
{
    return QStringLiteral("There is already a ") + what + QStringLiteral(" \"") + value +
           QStringLiteral("\". Please enter a unique one.");
}

// Whether another timekeeper than id has the value in the column (outer
// blanks and letter case ignored). A column name from this file only.
bool userValueTaken(const char* column, const QString& value, int id)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        return false;
    const QString name = QString::fromLatin1(column);
    const auto rows = db->DBSelect(
        QStringLiteral("SELECT us_ID FROM UserTable WHERE TRIM(%1) = ? COLLATE QMNOCASE AND us_ID <> ?").arg(name),
        {value.trimmed(), id});
    Globals::SQLError(QStringLiteral("ListEditorChecks.CheckUser"), db);
    // A check that cannot be made lets nothing through.
    return !rows || rows->RecordCount() > 0;
}

} // namespace

namespace ListEditorChecks {

QString CategoryProblem(const CategoryListing& category)
{
    return Trail("ListEditorChecks.CategoryProblem", [&] {
        if (category.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a billing category name.");
        if (!isFree(QStringLiteral("Category"), QStringLiteral("Name"), category, category.GetID()))
            return taken(QStringLiteral("billing category named"), category.Name());
        return QString();
    });
}

UserVerdict CheckUser(const UserListing& user, bool isNew, bool importMode)
{
    return Trail("ListEditorChecks.CheckUser", [&]() -> UserVerdict {
        const QString name = user.Name().trimmed();
        if (name.isEmpty())
            return {QStringLiteral("You must enter a timekeeper name."), false};
        if (!user.ExternalReference.trimmed().isEmpty() && userValueTaken("us_ExtrnRef", user.ExternalReference, user.ID))
            return {QStringLiteral("The employee code \"") + user.ExternalReference +
                        QStringLiteral("\" is already used by another timekeeper."),
                    false};
        if (userValueTaken("us_Name", name, user.ID)) {
            if (isNew && importMode)
                return {QString(), true};
            return {QStringLiteral("There is already a timekeeper listing for ") + name +
                        QStringLiteral(". Please enter a unique name."),
                    false};
        }
        return {};
    });
}

} // namespace ListEditorChecks

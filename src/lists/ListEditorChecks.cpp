/*
 * Looks over a client, markup or project and answers with the first problem found, as a sentence
 * for the user, or with an empty text when there is none. The checks run from a name being
 * present, to that name being unique, to the client code or job number where one applies, so a
 * single problem is told at a time.
 */
#include "lists/ListEditorChecks.h"

#include "app/App.h"
#include "core/FailureLogs.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/RecordSet.h"

namespace {

// While there is no App to ask, the value counts as free.
bool isFree(const QString& listType, const QString& field, const ListItemInterface& item, int id)
{
    App* app = App::Current();
    return !app || app->ListValueIsFree(listType, field, item, id);
}

// For example, "client named" and "Barn" give: There is already a client named "Barn". Please
// enter a unique one.
QString taken(const QString& what, const QString& value)
{
    return QStringLiteral("There is already a ") + what + QStringLiteral(" \"") + value +
           QStringLiteral("\". Please enter a unique one.");
}

} // namespace

namespace ListEditorChecks {

QString ClientProblem(const ClientListing& client)
{
    return Trail("ListEditorChecks.ClientProblem", [&] {
        // Trimming serves this test alone: a name of blanks counts as missing, but the item goes
        // on to the lookup unchanged.
        if (client.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a client name.");
        if (!isFree(QStringLiteral("Client"), QStringLiteral("Name"), client, client.GetID()))
            return taken(QStringLiteral("client named"), client.Name());
        // While codes are not required, neither a blank nor a duplicate code is a problem.
        if (Prefs::BoolPrefs(Prefs::kRequireClientCodes)) {
            if (client.Code.trimmed().isEmpty())
                return QStringLiteral("You must enter a client code.");
            if (!isFree(QStringLiteral("Client"), QStringLiteral("Code"), client, client.GetID()))
                return taken(QStringLiteral("client with the code"), client.Code);
        }
        return QString();
    });
}

QString MarkupProblem(const MarkupItem& markup)
{
    return Trail("ListEditorChecks.MarkupProblem", [&] {
        if (markup.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a markup name.");
        if (!isFree(QStringLiteral("Markups"), QStringLiteral("Name"), markup, markup.GetID()))
            return taken(QStringLiteral("markup named"), markup.Name());
        return QString();
    });
}

QString ProjectProblem(const ProjectListing& project)
{
    return Trail("ListEditorChecks.ProjectProblem", [&] {
        if (project.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a ") + Globals::ProjStr(0) + QStringLiteral(" name.");
        if (!isFree(QStringLiteral("Project"), QStringLiteral("Name"), project, project.GetID()))
            return taken(Globals::ProjStr(0) + QStringLiteral(" named"), project.Name());
        // A job number is optional: an empty one skips the lookup, so several projects can go
        // without.
        if (!project.JobNum().isEmpty() &&
            !isFree(QStringLiteral("Project"), QStringLiteral("JobNum"), project, project.GetID()))
            return taken(Globals::ProjStr(0) + QStringLiteral(" with the job number"), project.JobNum());
        return QString();
    });
}

} // namespace ListEditorChecks

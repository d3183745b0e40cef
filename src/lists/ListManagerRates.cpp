/*
 * Reads, shows and stores the default billing rate of a client or project, and settles with the
 * user what becomes of a typed rate that is still pending. Both questions, before leaving and
 * before closing, store through SavePending, which parses the text with ReadRate and hands the
 * amount to StoreRate. The pending rate belongs to the caller and is cleared here only once it is
 * stored or given up. No listing is held between calls: each read or store looks it up again by
 * list and id.
 */
#include "lists/ListManagerRates.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "lists/ListManagerRows.h"

#include <QWidget>


namespace ListManagerRates {

namespace {

const QString kQuestion = QStringLiteral("Save?");
const QString kExplanation = QStringLiteral("Do you want to save your billing rate changes?");

std::shared_ptr<ListItemInterface> findListing(int list, qint64 id)
{
    QMDFiles* files = QMDFiles::Instance();
    // The list is checked before TypeOf is called, because TypeOf throws on an index outside its
    // table, such as the -1 of a PendingRate with nothing pending.
    if (!files || (list != ListManagerLists::kClients && list != ListManagerLists::kProjects))
        return nullptr;
    return files->FindItemByID(ListManagerLists::TypeOf(list), static_cast<int>(id));
}

} // namespace

int RateList()
{
    switch (Prefs::BytePrefs(Prefs::kStandardRateMode)) {
    case 1:
        return ListManagerLists::kClients;
    case 2:
        return ListManagerLists::kProjects;
    default:
        return -1;
    }
}

std::optional<double> ReadRate(const QString& text)
{
    return Trail("ListManagerRates.ReadRate", [&]() -> std::optional<double> {
        // A blank field holds no rate to store.
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return Globals::ReadTypedAmount(text);
    });
}

QString RateText(int list, qint64 id)
{
    return Trail("ListManager.ShowBillingRate", [&] {
        const auto listing = findListing(list, id);
        // A dynamic_cast of a null pointer gives null, so a listing that was not found falls
        // through both casts to the empty text.
        if (const auto* client = dynamic_cast<const ClientListing*>(listing.get()))
            return CurrencyFormat::FormatCurr(client->BillRate, false);
        if (const auto* project = dynamic_cast<const ProjectListing*>(listing.get()))
            return CurrencyFormat::FormatCurr(project->ProjBillRate, false);
        return QString();
    });
}

bool StoreRate(int list, qint64 id, double rate)
{
    return Trail("ListManager.SaveBillRateChanges", [&] {
        const auto listing = findListing(list, id);
        if (auto* client = dynamic_cast<ClientListing*>(listing.get())) {
            client->BillRate = rate;
            return client->Save();
        }
        if (auto* project = dynamic_cast<ProjectListing*>(listing.get())) {
            project->ProjBillRate = rate;
            return project->Save();
        }
        return false;
    });
}

bool StoreShownRate(int list, qint64 id)
{
    return Trail("ListManagerRates.StoreShownRate", [&] {
        const auto listing = findListing(list, id);
        bool stored = false;
        DBOps::ClearDataWriteFault();
        if (auto* client = dynamic_cast<ClientListing*>(listing.get()))
            stored = client->Save();
        else if (auto* project = dynamic_cast<ProjectListing*>(listing.get()))
            stored = project->Save();
        // A listing that was not found leaves stored false as well and is told with the same
        // message as a failed save.
        if (!stored)
            DBOps::TellDataWriteFailure(QStringLiteral("There was a problem saving this rate change."),
                                        QStringLiteral("The rate was not changed."));
        return stored;
    });
}

bool SavePending(const PendingRate& pending)
{
    return Trail("ListManagerRates.SavePending", [&] {
        const std::optional<double> rate = ReadRate(pending.text);
        // Tests whether there is an amount, not its value, so a typed 0 is stored like any other
        // rate. A blank text stops here, before any listing is looked up.
        if (!rate) {
            Globals::MyAlert(QStringLiteral("Enter a billing rate amount."), true);
            return false;
        }
        DBOps::ClearDataWriteFault();
        if (!StoreRate(pending.list, pending.id, *rate)) {
            DBOps::TellDataWriteFailure(QStringLiteral("There was a problem saving this rate change."),
                                        QStringLiteral("The rate was not changed."));
            return false;
        }
        return true;
    });
}

Outcome AskBeforeLeaving(PendingRate& pending, QWidget* parent)
{
    return Trail("ListManager.CheckBillRateSave", [&] {
        // The caller gets the same Dropped here as after a No, so the result alone does not tell
        // whether the user was asked.
        if (!pending.IsPending())
            return Outcome::Dropped;
        Outcome outcome = Outcome::Dropped;
        if (Globals::MyConfirm(kQuestion, kExplanation, false, parent)) {
            // Returns ahead of Clear, so the list, id and text stay pending and the user can
            // correct the text or try again.
            if (!SavePending(pending))
                return Outcome::Kept;
            outcome = Outcome::Stored;
        }
        pending.Clear();
        return outcome;
    });
}

bool AskBeforeClosing(PendingRate& pending, QWidget* parent)
{
    return Trail("ListManagerRates.AskBeforeClosing", [&] {
        if (!pending.IsPending())
            return true;
        switch (Globals::SaveConfirm(kQuestion, kExplanation, parent)) {
        case Prompter::kSave:
            if (!SavePending(pending))
                return false;
            break;
        case Prompter::kDiscard:
            break;
        // Any answer other than Save or Don't Save keeps the window open and the rate pending, as
        // a failed save does above.
        default:
            return false;
        }
        pending.Clear();
        return true;
    });
}

} // namespace ListManagerRates

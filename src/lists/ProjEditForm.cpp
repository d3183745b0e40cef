/*
 * Decides what the project editor shows and accepts, turning a project into field texts and the
 * typed texts back into a project. A window opens with Load and Rows, asks OKEnabled as texts
 * change, and at OK calls AmountProblem before MakeResult; CloseProblem then has the last word on
 * the result. The listing handed in is cloned at construction and that clone is cloned again for a
 * result, so neither is altered by an edit. Job numbering and the rate mode are read from the
 * preferences at each call, not kept. Refusals are returned as texts, an empty one meaning no
 * objection.
 */
#include "lists/ProjEditForm.h"

#include "app/App.h"
#include "app/DuplicateChecks.h"
#include "core/AppConstants.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"

#include <QFileInfo>

namespace {

bool automaticJobNumbers() { return Prefs::BytePrefs(Prefs::kJobNumbering) != 0; }
bool rateByProject() { return Prefs::BytePrefs(Prefs::kStandardRateMode) == 2; }

// The full stop goes inside the quotation marks: Smith becomes "Smith."
QString quotedSentenceEnd(const QString& value)
{
    return QLatin1Char('"') + value + QStringLiteral(".\"");
}

} // namespace

// The client comes from clientID even when a listing is given, and MakeResult writes it to the
// result, so a caller editing a stored project under another client's id would move it.
// m_openedLauncher copies m_launcher and must stay declared after it.
ProjEditForm::ProjEditForm(const ProjectListing* listing, int clientID, const QString& name)
    : m_default(listing ? listing->Clone() : nullptr)
    , m_client(clientID)
    , m_id(listing ? listing->GetID() : ProjectListing::kNewProjectID)
    , m_name(listing ? listing->Name() : name)
    , m_launcher(listing ? listing->Launcher() : QString())
    , m_openedLauncher(m_launcher)
{
}

// Defined here because the header only declares ProjectListing, and the unique_ptr needs the
// complete type to delete it.
ProjEditForm::~ProjEditForm() = default;

QString ProjEditForm::ClientName() const
{
    return Trail("ProjEditForm.ClientName", [&] {
        QMDFiles* files = QMDFiles::Instance();
        return files && m_client > 0 ? files->ClientNameFromID(m_client) : QString();
    });
}

QString ProjEditForm::Title() { return Globals::ProjStr(1) + QStringLiteral(" info"); }

ProjEditRows ProjEditForm::Rows() const
{
    ProjEditRows rows;
    // With automatic numbers a new project has no number to show yet, so the row is hidden; a
    // stored one shows its number read-only. With typed numbers the row is shown and editable.
    rows.jobNumber = !(automaticJobNumbers() && !Editing());
    rows.jobNumberReadOnly = automaticJobNumbers() && Editing();
    rows.jobNumberRequired = !automaticJobNumbers();
    rows.rate = rateByProject();
    rows.estimate = Prefs::BoolPrefs(Prefs::kPromptForEstimate);
    rows.poNumber = Prefs::BoolPrefs(Prefs::kPromptForPONumber);
    rows.custom = Prefs::BoolPrefs(Prefs::kPromptForUserField);
    rows.poLabel = Prefs::StringPrefs(Prefs::kPONumberTerm);
    rows.customLabel = Prefs::StringPrefs(Prefs::kUserFieldPrompt);
    return rows;
}

ProjEditFields ProjEditForm::Load() const
{
    return Trail("ProjEditForm.Load", [&] {
        ProjEditFields fields;
        fields.name = m_name;
        if (!m_default)
            return fields;
        // Left empty in the other rate modes, where MakeResult does not touch the copy's stored
        // rate either.
        if (rateByProject())
            fields.rate = FormatAmount(m_default->ProjBillRate);
        fields.jobNum = m_default->JobNum();
        fields.estimate = FormatWhole(m_default->Estimate());
        fields.custom = m_default->customData;
        fields.poNum = m_default->PONum;
        fields.description = m_default->Description;
        return fields;
    });
}

QString ProjEditForm::SetLaunchItem(const QString& path)
{
    return Trail("ProjEditForm.SetLaunchItem", [&] {
        // Only the last part of the path is measured: a name of 31 characters passes, one of 32 is
        // refused, however deep its folder.
        if (!path.isEmpty() && QFileInfo(path).fileName().size() > kLaunchNameLimit)
            return AppConstants::kApplicationName() +
                   QStringLiteral(" cannot save references for files with names longer than 31 characters.") +
                   QStringLiteral(" Please try again with a shorter file name.");
        m_launcher = path;
        return QString();
    });
}

bool ProjEditForm::OKEnabled(const ProjEditFields& fields) const
{
    // The texts are tested untrimmed, so a name of blanks passes here and is trimmed only in
    // MakeResult.
    if (fields.name.isEmpty())
        return false;
    if (!automaticJobNumbers() && fields.jobNum.isEmpty())
        return false;
    return !(rateByProject() && fields.rate.isEmpty());
}

std::shared_ptr<ProjectListing> ProjEditForm::MakeResult(const ProjEditFields& fields)
{
    return Trail("ProjEditForm.MakeResult", [&]() -> std::shared_ptr<ProjectListing> {
        const bool automatic = automaticJobNumbers();
        QString jobNum = fields.jobNum.trimmed();
        // The editor can stay open after an OK when CloseProblem objects. Keeping the drawn number
        // lets the next OK reuse it instead of using up another.
        if (automatic && !m_default && m_drawnJobNum.isEmpty()) {
            App* app = App::Current();
            if (!app)
                throw NilObjectException(QStringLiteral("No application object hands out job numbers."));
            // Format 'f' with no decimals writes all digits: 1234567 stays "1234567", where the
            // default format would give "1.23457e+06".
            m_drawnJobNum = QString::number(app->NextJobNumber(m_client), 'f', 0);
        }
        if (automatic && !m_default)
            jobNum = m_drawnJobNum;

        // Copying m_default again at each call means a second OK starts from the stored values,
        // not from the previous result.
        std::shared_ptr<ProjectListing> result =
            m_default ? std::shared_ptr<ProjectListing>(m_default->Clone())
                      : std::make_shared<ProjectListing>(DBOps::DataDB(), jobNum);
        result->client = m_client;
        result->SetProject(fields.name.trimmed());
        // Automatic numbers need no setting: a new project got its number through the constructor,
        // and a copy keeps the stored one.
        if (!automatic)
            result->JobNum(jobNum);
        // An unreadable text would silently become 0 here, which is why AmountProblem has to be
        // asked first.
        result->Estimate(ReadAmount(fields.estimate).value_or(0.0));
        result->customData = fields.custom.trimmed();
        result->Description = fields.description;
        result->PONum = fields.poNum;
        if (rateByProject())
            result->ProjBillRate = Utilities::QMRound(ReadAmount(fields.rate).value_or(0.0));
        // An untouched launch item stays as stored, also one that named no
        // readable path when it was read.
        if (m_launcher != m_openedLauncher)
            result->SetLauncher(m_launcher);
        result->JobID(m_id);
        return result;
    });
}

// Missing values are reported before duplicates, one problem at a time. DupeItemCheck answers true
// when the value is free; m_id tells it which project is being checked.
QString ProjEditForm::CloseProblem(const ProjectListing& result) const
{
    return Trail("ProjEditForm.CloseProblem", [&] {
        const QString term = Globals::ProjStr(0);
        if (result.Name().isEmpty())
            return QStringLiteral("You must provide a ") + term + QStringLiteral(" name.");
        if (result.JobNum().isEmpty())
            return QStringLiteral("You must assign a job number.");
        if (!DuplicateChecks::DupeItemCheck(ListKind::Projects, QStringLiteral("Name"), &result, m_id))
            return QStringLiteral("You already have a ") + term + QStringLiteral(" listing named ") +
                   quotedSentenceEnd(result.Name());
        if (!DuplicateChecks::DupeItemCheck(ListKind::Projects, QStringLiteral("JobNum"), &result, m_id))
            return QStringLiteral("You already have a ") + term +
                   QStringLiteral(" listing with a job number of ") + quotedSentenceEnd(result.JobNum());
        return QString();
    });
}

// Rounds with QMRound as MakeResult does, so the rate shown and the rate stored agree.
QString ProjEditForm::FormatAmount(double amount)
{
    return CurrencyFormat::FormatWithPattern(Utilities::QMRound(amount), QStringLiteral("-#.00"));
}

QString ProjEditForm::FormatWhole(double amount)
{
    if (amount != std::trunc(amount))
        return FormatAmount(amount);
    return CurrencyFormat::FormatWithPattern(amount, QStringLiteral("-#"));
}

std::optional<double> ProjEditForm::ReadAmount(const QString& text) { return Globals::ReadTypedAmount(text); }

// The rate is reported first when both texts are wrong. It is skipped when projects have no rate
// of their own, as MakeResult then ignores it.
QString ProjEditForm::AmountProblem(const ProjEditFields& fields) const
{
    if (rateByProject() && !ReadAmount(fields.rate))
        return Globals::TypedAmountRefusal(fields.rate, QStringLiteral("billing rate"));
    if (!ReadAmount(fields.estimate))
        return Globals::TypedAmountRefusal(fields.estimate, QStringLiteral("estimate"));
    return QString();
}

std::optional<QString> ProjEditForm::OneLineDrop(const QString& text, int limit)
{
    QString line = text;
    // The pair goes first so that it becomes one blank, not two; the limit is then applied to the
    // replaced text.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (line.size() > limit)
        return std::nullopt;
    return line;
}

// Signs, decimal symbols and grouping are refused too, so neither "12.5" nor "1,500" is taken.
bool ProjEditForm::EstimateTakes(const QString& text)
{
    for (const QChar c : text) {
        if (!Utilities::IsAsciiDigit(c))
            return false;
    }
    return true;
}

QString ProjEditForm::LabelText(const QString& laidOut, int form)
{
    QString text = laidOut;
    const int at = text.indexOf(QStringLiteral("project"), 0, Qt::CaseInsensitive);
    // 7 is the length of "project". With the term Matter and form 1, "Project name:" becomes
    // "Matter name:"; a text without the word is returned unchanged.
    if (at >= 0)
        text.replace(at, 7, Globals::ProjStr(form));
    return text;
}

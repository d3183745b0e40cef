// The texts of a report's header, footer and body-label fields: dates,
// page-number and print-date samples, invoice values, the due-date message
// and the values of a data group.

#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/QMDFiles.h"
#include "reports/engine/ReportData.h"

#include <QLocale>

#include <limits>
#include <optional>

using ReportConstants::FieldLabel;

namespace {

// The date forms of report texts.
enum class DateForm { Short, Abbreviated, Long };

// A date in the user's locale. The locale has a short and a long form; the
// abbreviated one is the long form with short month and day names.
QString FormatDate(const QDate& date, DateForm form)
{
    // A default-constructed QLocale takes the application's default locale at each call, so a
    // changed default shows in the next text that is formatted.
    const QLocale locale;
    switch (form) {
    case DateForm::Short:
        return Utilities::FullYearDateText(date, locale);
    case DateForm::Long:
        return locale.toString(date, QLocale::LongFormat);
    case DateForm::Abbreviated: {
        // The pattern itself is shortened before it is filled in: "dddd, MMMM d, yyyy" becomes
        // "ddd, MMM d, yyyy". A locale whose long pattern has neither part gives the same text as
        // the long form.
        QString format = locale.dateFormat(QLocale::LongFormat);
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
        format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
        return locale.toString(date, format);
    }
    }
    return {};
}

QString ShortDate(int dayNumber)
{
    return FormatDate(Utilities::DateFromInteger(dayNumber), DateForm::Short);
}

// The value a data group gives a header field; empty without a group or
// for an id the group has no value for.
QString GroupValue(const ReportData* group, FieldId field)
{
    // LoadFieldValues hands its group through unchecked, so a null group ends here and empties the
    // fields that take their text from it.
    if (!group)
        return {};
    switch (field) {
    case FieldId::CustomField:
        return group->custom;
    case FieldId::Client:
        return group->ShownClient();
    case FieldId::Project:
        return group->ShownProject();
    case FieldId::ClientCode:
        return group->ClientCode;
    case FieldId::JobNumber:
        return group->jobNum;
    case FieldId::Estimate:
        return CurrencyFormat::FormatCurr(group->estimate, true);
    case FieldId::Contact:
        return group->Contact;
    case FieldId::Address:
        return group->Address;
    case FieldId::Description:
        return group->ProjectDescription;
    case FieldId::Company:
        return group->company;
    default:
        return {};
    }
}

} // namespace

// Rewrites the field texts of the current layout in place. A branch that continues leaves the
// field's text as it stands; any branch that reaches the end replaces it, with an empty text if
// there is no value. Calling it again with another group therefore leaves nothing of the group
// before.
void ReportControl::LoadFieldValues(const ReportData* group)
{
    Trail("ReportControl:LoadFieldValues", [&] {
        const bool invoice = IsInvoice();
        for (FieldSpec& field : m_layout->fields) {
            const std::optional<qint64> number =
                Utilities::WholeVal(field.id.Text(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            // A field no report knows shows nothing of the group.
            if (!number)
                continue;
            // The bounds given to the parse above are those of int, which is what allows this cast
            // without losing digits.
            const FieldId id = FieldIdOf(static_cast<int>(*number));
            QString text;
            if (id == FieldId::PageCount || id == FieldId::PrintDate) {
                text = GetSpecialFooterFieldText(id);
            } else if (id == FieldId::DateRange && FirstDate != 0 && LastDate != 0) {
                // Both ends must be set, as a day number of 0 stands for no date. The single date
                // below needs the first one only.
                text = ShortDate(FirstDate) + QStringLiteral(" - ") + ShortDate(LastDate);
            } else if (id == FieldId::Date && FirstDate != 0) {
                text = FormatDate(Utilities::DateFromInteger(FirstDate), DateForm::Long);
            } else if (id == FieldId::Timekeeper) {
                // The timekeeper's text is neither set nor emptied here, so what the layout
                // already holds stays.
                continue;
            } else if (invoice && id == FieldId::InvoiceNumber) {
                // The invoice branches test the report kind first. In any other report the same
                // ids fall through to the later branches, and GroupValue has no case for them.
                text = QString::number(GetInvoiceNum());
            } else if (invoice && id == FieldId::InvoiceDate) {
                text = ShortDate(GetInvoiceDateNum());
            } else if (invoice && id == FieldId::AmountDue) {
                text = CurrencyFormat::FormatCurr(GetInvoiceBalance(), true);
            } else if (invoice && id == FieldId::DueDateMessage) {
                // Passing false asks for the text of a real invoice: when the message has no
                // placeholder, the date stands alone.
                text = InvoiceDueDateMessage(Utilities::DateFromInteger(GetInvoiceDateNum()), false);
            } else if (IsFreeText(id) || id == FieldId::BusinessInfo) {
                // These texts belong to the layout and not to the group, so they must be skipped
                // before the last branch, which would overwrite them.
                continue;
            } else {
                // Every other field shows the group's value, so a field the
                // group has none for (or a date field without its dates) is
                // emptied.
                text = GroupValue(group, id);
            }
            field.fieldText = text;
        }
    });
}

QString ReportControl::GetSpecialFooterFieldText(FieldId field) const
{
    // The page's settings choose the form. A type outside the listed ones gives an empty text,
    // which LoadFieldValues then stores, so the field shows nothing.
    return Trail("ReportControl:GetSpecialFooterFieldText", [&]() -> QString {
        if (field == FieldId::PageCount) {
            // Samples for the layout: the page numbers go in when the report
            // is rendered.
            switch (Page.PageCountType) {
            case 1:
                return QStringLiteral("1");
            case 2:
                return FieldLabel(FieldId::PageCount) + QStringLiteral(" 1");
            case 3:
                return QStringLiteral("1/??");
            case 4:
                return FieldLabel(FieldId::PageCount) + QStringLiteral(" 1/?");
            default:
                return {};
            }
        }
        if (field == FieldId::PrintDate) {
            DateForm form = DateForm::Short;
            switch (Page.PrintDateType) {
            case 1:
                form = DateForm::Short;
                break;
            case 2:
                form = DateForm::Abbreviated;
                break;
            case 3:
                form = DateForm::Long;
                break;
            default:
                return {};
            }
            // The date is that of the day of the call, so a report loaded again on a later day
            // shows the later date.
            return FieldLabel(FieldId::PrintDate) + QLatin1Char(' ') + FormatDate(QDate::currentDate(), form);
        }
        return {};
    });
}

QString ReportControl::InvoiceDueDateMessage(const QDate& date, bool sample)
{
    return Trail("ReportControl.InvoiceDueDateMessage", [&]() -> QString {
        // An invalid date counts from today. The payment term is then added in days: 10 March with
        // a term of 30 gives 9 April.
        const QDate start = date.isValid() ? date : QDate::currentDate();
        const QString due = FormatDate(start.addDays(Prefs::ShortPrefs(Prefs::kPaymentTermDays)), DateForm::Short);
        const QString message = Prefs::StringPrefs(Prefs::kDueDateMessage);
        const QString placeholder = QStringLiteral("<<Date>>");
        // The placeholder is found in any letter case, and its first occurrence alone is replaced.
        // The find counts from 0 and the replacement from 1: in "Due <<Date>>" it is found at 4,
        // so 5 is passed with a length of 8.
        const qsizetype at = message.indexOf(placeholder, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return StringUtils::ReplaceRange(message, static_cast<int>(at) + 1, static_cast<int>(placeholder.size()),
                                             due);
        return sample ? message + QLatin1Char(' ') + due : due;
    });
}

QString ReportControl::GetClientInfo(int jobID, const QString& item) const
{
    return Trail("ReportControl.GetClientInfo", [&]() -> QString {
        QMDFiles* files = QMDFiles::Instance();
        if (!files)
            return {};
        // The second lookup, with the flag set, runs only when the first one returns -1.
        int clientID = files->ClientIDFromJobID(jobID, false);
        if (clientID == -1)
            clientID = files->ClientIDFromJobID(jobID, true);
        // An item that is missing or is not a client gives a null pointer from the cast, and the
        // answer is then empty.
        const auto client = std::dynamic_pointer_cast<ClientListing>(files->FindItemByID(ListKind::Clients,
                                                                                        clientID));
        if (!client)
            return {};
        // Item names match in any letter case, and a name outside the four below gives an empty
        // text.
        const auto is = [&](const char* name) { return item.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (is("name"))
            return client->Name();
        if (is("code"))
            return client->Code;
        if (is("contact"))
            return client->Contact;
        if (is("address"))
            return client->FormatAddress(false);
        return {};
    });
}

QString ReportControl::FormatHours(const QString& hours)
{
    return Trail("ReportControl.FormatHours", [&]() -> QString {
        const double value = Utilities::Val(hours.trimmed());
        // A display preference of 1 selects the hours format; any other value takes the fixed
        // pattern with two decimals.
        if (Prefs::BytePrefs(Prefs::kHoursDisplay) == 1)
            return CurrencyFormat::FormatHours(value, false);
        return CurrencyFormat::FormatWithPattern(value, QStringLiteral("#.00"));
    });
}

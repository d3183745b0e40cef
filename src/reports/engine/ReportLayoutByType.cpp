#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"

#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"

#include <initializer_list>

using ReportConstants::SameText;
using ReportConstants::FieldLabel;
using ReportConstants::FieldNumbers;

namespace {

// The body columns the options dialog may offer, in the order it lists
// them. Project and timekeeper reports edit the common list; date and
// category reports keep lists of their own, which hold the client and
// project columns their default grids show.
const QStringList kCommonColumns = FieldNumbers({
    FieldId::Date, FieldId::Category, FieldId::Notes, FieldId::Hours, FieldId::Rate, FieldId::Timekeeper,
    FieldId::Charges, FieldId::Markup, FieldId::Tax1, FieldId::Tax2, FieldId::Tax3, FieldId::Writeoff, FieldId::Net});
const QStringList kDateColumnsAllowed = FieldNumbers({
    FieldId::Client, FieldId::ClientCode, FieldId::Project, FieldId::JobNumber, FieldId::Notes, FieldId::Hours,
    FieldId::Rate, FieldId::Charges, FieldId::Markup, FieldId::Tax1, FieldId::Tax2, FieldId::Tax3, FieldId::Writeoff,
    FieldId::Net});
const QStringList kCategoryColumnsAllowed = FieldNumbers({
    FieldId::Date, FieldId::Client, FieldId::Project, FieldId::Notes, FieldId::Hours, FieldId::Charges, FieldId::Rate,
    FieldId::Timekeeper, FieldId::Markup, FieldId::Tax1, FieldId::Tax2, FieldId::Tax3, FieldId::Writeoff, FieldId::Net});

// The header fields the options dialog may offer.
const QString kMultiFields = FieldNumbers({FieldId::DateRange, FieldId::BusinessInfo}).join(QLatin1Char(','));
const QString kDateFields = FieldNumbers({FieldId::Date, FieldId::BusinessInfo}).join(QLatin1Char(','));
const QString kClientGroupFields = FieldNumbers({FieldId::DateRange, FieldId::Client, FieldId::Company,
                                                 FieldId::ClientCode, FieldId::Contact, FieldId::Address,
                                                 FieldId::BusinessInfo})
                                       .join(QLatin1Char(','));
const QString kProjectFields = FieldNumbers({FieldId::Client, FieldId::Company, FieldId::Project, FieldId::ClientCode,
                                             FieldId::JobNumber, FieldId::Estimate, FieldId::Description,
                                             FieldId::Contact, FieldId::Address, FieldId::DateRange,
                                             FieldId::BusinessInfo})
                                   .join(QLatin1Char(','));

// The sub-sort items of the report setup, as far as they make columns
// redundant.
enum class SubSort { Client, Project, Category, Date, Timekeeper, Other };

SubSort SubSortOf(const QString& item)
{
    // The setup offers the capitalised project word; the user's word
    // ("project" or "matter") decides which.
    if (SameText(item, Globals::ProjStr(0)))
        return SubSort::Project;
    if (SameText(item, QStringLiteral("Client")))
        return SubSort::Client;
    if (SameText(item, QStringLiteral("Billing Category")))
        return SubSort::Category;
    if (SameText(item, QStringLiteral("Date")))
        return SubSort::Date;
    if (SameText(item, QStringLiteral("Timekeeper")))
        return SubSort::Timekeeper;
    return SubSort::Other;
}

// Columns that subtotals on a sub-sort make redundant, by report kind: the
// group's heading already names the value.
struct SubSortRemoval {
    SubSort item;
    std::initializer_list<FieldId> ids;
};

constexpr SubSortRemoval kDateSubSortRemovals[] = {
    {SubSort::Project, {FieldId::Project, FieldId::Client}},
    {SubSort::Client, {FieldId::Client}},
    {SubSort::Category, {FieldId::Category}},
    {SubSort::Timekeeper, {FieldId::Timekeeper}},
};
constexpr SubSortRemoval kProjectSubSortRemovals[] = {
    {SubSort::Category, {FieldId::Category}},
    {SubSort::Timekeeper, {FieldId::Timekeeper}},
    {SubSort::Date, {FieldId::Date}},
};
// A summary's rows are its billing categories: they keep their column
// under a category sub-sort, which gives such a report no sub-groups.
constexpr SubSortRemoval kSummarySubSortRemovals[] = {
    {SubSort::Timekeeper, {FieldId::Timekeeper}},
    {SubSort::Date, {FieldId::Date}},
};
constexpr SubSortRemoval kCategorySubSortRemovals[] = {
    {SubSort::Timekeeper, {FieldId::Timekeeper}},
    {SubSort::Project, {FieldId::Project, FieldId::Client}},
    {SubSort::Client, {FieldId::Client}},
    {SubSort::Date, {FieldId::Date}},
};
constexpr SubSortRemoval kEmployeeSubSortRemovals[] = {
    {SubSort::Project, {FieldId::Project, FieldId::Client}},
    {SubSort::Client, {FieldId::Client}},
    {SubSort::Category, {FieldId::Category}},
};

// The header fields a default layout starts with: their ids, the tops of
// the first two fields, and the left edge of every field.
struct HeaderFields {
    std::initializer_list<FieldId> ids;
    std::initializer_list<const char*> tops;
    const char* left;
};

void RemoveAllowed(QStringList& list, std::initializer_list<FieldId> ids)
{
    for (const FieldId id : ids)
        list.removeAll(QString::number(Id(id)));
}

// Deletes the first grid column of each id; an id the grid lacks is passed
// over.
void RemoveColumns(ReportLayout& layout, std::initializer_list<FieldId> ids)
{
    for (const FieldId id : ids)
        layout.RemoveColumn(id);
}

template <std::size_t N>
void RemoveSubSortColumns(ReportLayout& layout, const ReportControl& report, const SubSortRemoval (&removals)[N])
{
    if (!report.SubtotalOnSubsort)
        return;
    const SubSort item = SubSortOf(report.SubSortCol);
    for (const SubSortRemoval& removal : removals) {
        if (removal.item == item)
            RemoveColumns(layout, removal.ids);
    }
}

// Appends the default header fields, labels and places every field of the
// layout, then adds the business-information block when the preferences
// ask for it.
void AddHeaderFields(ReportLayout& layout, const HeaderFields& header)
{
    if (header.ids.size() > 0) {
        for (const FieldId id : header.ids)
            layout.AddField(id);
        for (FieldSpec& field : layout.fields) {
            field.label = FieldLabel(FieldIdOf(field.id.Text().toInt()));
            field.left = LayoutNumber::FromText(QString::fromLatin1(header.left));
            field.SetSection(LayoutSection::Header);
            field.SetLabelShow(LabelShow::BeforeValue);
        }
        qsizetype index = 0;
        for (const char* top : header.tops) {
            if (index < layout.fields.size())
                layout.fields[index].top = LayoutNumber::FromText(QString::fromLatin1(top));
            ++index;
        }
    }
    if (Prefs::BoolPrefs(Prefs::kIncludeBusinessInfo)) {
        FieldSpec& field = layout.AddField(FieldId::BusinessInfo);
        field.left = 385;
        field.top = 50;
        field.SetSection(LayoutSection::Header);
        field.SetLabelShow(LabelShow::Hidden);
    }
}

// Date, project and category layouts note the place of the first header
// field.
void MarkFirstFieldPlace(ReportLayout& layout)
{
    FieldSpec& place = layout.firstFieldPlace;
    place.top = 50;
    place.left = 80;
    place.SetSection(LayoutSection::Header);
    place.SetLabelShow(LabelShow::BeforeValue);
}

} // namespace

QStringList ReportControl::SetupLayout()
{
    return Trail("ReportControl.SetupLayout", [&]() -> QStringList {
        QStringList list = kCommonColumns;
        switch (Traits(RType).layout) {
        case ReportLayoutFamily::Project:
            MakeProjectReportColumnAndFieldStrings(list);
            break;
        case ReportLayoutFamily::Timekeeper:
            MakeEmployeeReportColumnAndFieldStrings(list);
            break;
        case ReportLayoutFamily::Category:
            MakeCategoryReportColumnAndFieldStrings();
            return m_columnsAllowed.split(QLatin1Char(','));
        case ReportLayoutFamily::Date:
            MakeDateReportColumnAndFieldStrings();
            return m_columnsAllowed.split(QLatin1Char(','));
        }
        m_columnsAllowed = list.join(QLatin1Char(','));
        return list;
    });
}

void ReportControl::MakeDateReportColumnAndFieldStrings()
{
    Trail("ReportControl.MakeDateReportColumnAndFieldStrings", [&] {
        m_columnsAllowed = kDateColumnsAllowed.join(QLatin1Char(','));
        m_fieldsAllowed = isMulti ? kMultiFields : kDateFields;
        if (!TemplateFile.isEmpty() && ReadReportTemplateFile())
            return;
        BuildDefaultDateReportSpecs();
        LoadDefaultBackgroundFile();
        RemoveColumns(*m_layout, {FieldId::Date});
        RemoveSubSortColumns(*m_layout, *this, kDateSubSortRemovals);
        if (RType == ReportType::Date)
            AddHeaderFields(*m_layout, {{FieldId::Timekeeper, FieldId::Date}, {"50", "70"}, "80"});
        else if (RType == ReportType::DateRange)
            AddHeaderFields(*m_layout, {{FieldId::Timekeeper, FieldId::DateRange}, {"50", "70"}, "120"});
        else
            AddHeaderFields(*m_layout, {{FieldId::Timekeeper}, {"50"}, ""});
        MarkFirstFieldPlace(*m_layout);
    });
}

void ReportControl::MakeCategoryReportColumnAndFieldStrings()
{
    Trail("ReportControl.MakeCategoryReportColumnAndFieldStrings", [&] {
        m_columnsAllowed = kCategoryColumnsAllowed.join(QLatin1Char(','));
        m_fieldsAllowed = kMultiFields;
        if (!TemplateFile.isEmpty() && ReadReportTemplateFile())
            return;
        BuildDefaultCatReportSpecs();
        LoadDefaultBackgroundFile();
        RemoveSubSortColumns(*m_layout, *this, kCategorySubSortRemovals);
        AddHeaderFields(*m_layout, {{}, {}, ""});
        MarkFirstFieldPlace(*m_layout);
    });
}

void ReportControl::MakeProjectReportColumnAndFieldStrings(QStringList& list)
{
    Trail("ReportControl.MakeProjectReportColumnAndFieldStrings", [&] {
        // Project reports are grouped by project, so the project's own
        // columns never show in the body.
        RemoveAllowed(list,
                      {FieldId::Project, FieldId::Client, FieldId::JobNumber, FieldId::ClientCode});
        if (Summarize) {
            RemoveAllowed(list, {FieldId::Date, FieldId::Notes});
            if (RType == ReportType::ProjectTotals)
                RemoveAllowed(list, {FieldId::Rate});
            RemoveAllowed(list, {FieldId::Timekeeper});
        }
        if (!isMulti)
            m_fieldsAllowed = kProjectFields;
        else if (RType == ReportType::Client || RType == ReportType::ClientSummary)
            m_fieldsAllowed = kClientGroupFields;
        else
            m_fieldsAllowed = kMultiFields;

        if (TemplateFile.isEmpty() || !ReadReportTemplateFile()) {
            BuildDefaultProjReportSpecs();
            LoadDefaultBackgroundFile();
            RemoveColumns(*m_layout, {FieldId::Project, FieldId::Client});
            if (Summarize)
                RemoveColumns(*m_layout, {FieldId::Date, FieldId::Notes});
            if (Summarize)
                RemoveSubSortColumns(*m_layout, *this, kSummarySubSortRemovals);
            else
                RemoveSubSortColumns(*m_layout, *this, kProjectSubSortRemovals);
            if (!isMulti)
                AddHeaderFields(*m_layout, {{FieldId::Client, FieldId::Project}, {"50", "70"}, "80"});
            else if (RType == ReportType::Client || RType == ReportType::ClientSummary)
                AddHeaderFields(*m_layout, {{FieldId::Client}, {"50"}, "80"});
            else
                AddHeaderFields(*m_layout, {{}, {}, ""});
            MarkFirstFieldPlace(*m_layout);
        }
        // Every column has its heading: the category column of a template
        // saved while project reports went without one gets its label back.
        // The totals report's category column lists its projects: it is
        // headed by the word for them.
        if (const qsizetype category = m_layout->ColumnIndex(FieldId::Category); category >= 0) {
            QString& heading = m_layout->columns[category].name;
            if (RType == ReportType::ProjectTotals) {
                if (heading.isEmpty() || heading == FieldLabel(FieldId::Category))
                    heading = FieldLabel(FieldId::Project);
            } else if (heading.isEmpty()) {
                heading = FieldLabel(FieldId::Category);
            }
        }
    });
}

void ReportControl::MakeEmployeeReportColumnAndFieldStrings(QStringList& list)
{
    Trail("ReportControl.MakeEmployeeReportColumnAndFieldStrings", [&] {
        const SubSort subSort = SubSortOf(SubSortCol);
        if (subSort != SubSort::Client && subSort != SubSort::Project)
            list << FieldNumbers({FieldId::Client, FieldId::ClientCode});
        if (subSort != SubSort::Project)
            list << FieldNumbers({FieldId::Project, FieldId::JobNumber});
        if (subSort == SubSort::Date)
            RemoveAllowed(list, {FieldId::Date});
        if (subSort == SubSort::Category)
            RemoveAllowed(list, {FieldId::Category});
        m_fieldsAllowed = kMultiFields;
        if (!TemplateFile.isEmpty() && ReadReportTemplateFile())
            return;
        BuildDefaultEmployeeReportSpecs();
        LoadDefaultBackgroundFile();
        RemoveColumns(*m_layout, {FieldId::Timekeeper});
        RemoveSubSortColumns(*m_layout, *this, kEmployeeSubSortRemovals);
        AddHeaderFields(*m_layout, {{}, {}, ""});
    });
}

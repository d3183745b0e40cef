// The body fields that caption a grid's group: the caption and its label,
// and the description under it.
#include "reports/engine/ReportGrid.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/ReportType.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

namespace {

// The page width, or the window's while the page's is unknown.
int PageWidth(const ReportPage& page, bool windowFallback)
{
    // Any width below 1 counts as unknown. Without the fallback the page's own number comes back
    // whatever it is.
    if (windowFallback && page.Specs[0] < 1)
        return page.WindowWidth;
    return page.Specs[0];
}

} // namespace

// Returns the top for whatever follows. Each early exit hands back the top it was given, so a
// group without a caption takes no room. The data and report pointers must be set before the call,
// as both are used unchecked.
int ReportGrid::MakeBodyFlds(int top)
{
    return Trail("ReportGrid.MakeBodyFlds", [&]() -> int {
        ReportData& group = *m_data;
        ReportControl& report = *m_rptCntl;
        if (group.SuppressBodyField || !m_page)
            return top;
        BodyFldOnly = group.BodyFldOnly;
        // A group without rows is captioned only when it is marked to show its body field alone.
        if (!BodyFldOnly && group.DataArr().isEmpty())
            return top;

        InvoiceLayoutOptions* invoice = report.IsInvoice() ? report.InvoiceOptions() : nullptr;
        QString labelText;
        // The group's own label needs at least two characters; a single one falls through to the
        // derived label. With its own label an invoice addition is captioned too, and the
        // invoice's ProjLabelText is left alone.
        if (group.LabelForBodyFld.size() >= 2) {
            labelText = group.LabelForBodyFld;
        } else {
            if (report.IsInvoice() && group.InvoiceAddition)
                return top;
            // Later choices override earlier ones: the report type's term first, then the job or
            // PO term, then the label saved with an invoice.
            labelText = Prefs::StringPrefs(Traits(report.RType).captionTerm);
            // A project listed after its job or PO number is labelled by it.
            if (report.RType == ReportType::Project && report.JobPODisplaySetting > 0 &&
                report.POJobPositionSetting == 1) {
                // Settings 1 and 3 choose the job number term; any other positive setting, such as
                // 2, chooses the PO number term.
                const bool jobFirst = report.JobPODisplaySetting == 1 || report.JobPODisplaySetting == 3;
                labelText = Prefs::StringPrefs(jobFirst ? Prefs::kJobNumberTerm : Prefs::kPONumberTerm);
            }
            if (invoice) {
                // A reopened invoice shows the caption label it was saved with.
                if (report.IsExistingInvoice() && invoice->InvoiceVersion > 0)
                    labelText = invoice->ProjLabelText;
                // For a reopened invoice with a version above 0 this writes back the text just
                // read; otherwise the derived label replaces the stored one.
                invoice->ProjLabelText = labelText;
            }
        }

        const QString caption = group.MainBodyFldStr;
        QString description;
        if (invoice && report.IsExistingInvoice()) {
            // The stored descriptions are one string split at character 5, in grid order. Grid 3
            // takes entry 2; past the last entry value() gives an empty string, and no description
            // is made.
            if (invoice->InvoiceVersion == 0 && report.DescriptionsSetting > 0)
                description = invoice->DescriptionLabelStr.split(QChar(5)).value(m_gridNum - 1);
            else
                description = group.ProjectDescription;
        } else if (report.isMulti && report.DescriptionsSetting > 0) {
            // A new invoice or a plain report describes its groups only when it is a multi report
            // with descriptions turned on.
            description = group.ProjectDescription;
        }

        const bool rightToLeft = Prefs::BoolPrefs(Prefs::kReportRightToLeft);
        int left = report.Page.BodyLabelLeft;
        // The threshold depends on the reading direction: a stored left of 15 is kept from left to
        // right but replaced from right to left.
        if (rightToLeft && left <= 20)
            left = RightToLeftExtent() - 20;
        else if (!rightToLeft && left <= 0)
            left = 20;

        TextRect* field =
            m_page->NewField(caption, Id(FieldId::GroupCaption), left, top, LayoutSection::Body, report.Page.TextFont,
                            report.Page.FontSize);
        LabelText* label = m_page->NewLabel(labelText, Id(FieldId::GroupCaption), LayoutSection::Body, left, top,
                                           nullptr, report.Page.TextFont, report.Page.FontSize);
        if (label)
            label->CanBeToRightOfField = true;
        // From here the caption and its label stand or fall together; they join the grid's lists
        // only as a pair, which keeps the two lists in step.
        if (field && label) {
            m_bodyFlds.append(field);
            m_bodyLabels.append(label);
            label->Closable = true;
            label->SetColon(true, field);
            label->ID = field->ID;
            label->myField(field);
            field->MyLabel(label);
            label->Repositionable = true;
            label->Visible(report.Page.ShowLabels);
            field->SetShowLabel(report.Page.ShowLabels);
            if (report.Page.ShowLabels) {
                // The field takes its place from the label. From right to left, a label at 400 and
                // a field 150 wide put the field at 246, leaving 4 points between them.
                if (rightToLeft)
                    field->Left(label->Left() - field->Width() - 4);
                else
                    field->PositionWithLabel(label);
            }
            // The width depends on the field's final left edge, so it follows the positioning. On
            // a page 600 wide, a field at 100 gets 488, ending 12 points short of the edge.
            field->SetWidth(PageWidth(*m_page, true) - field->Left() - 12);
            field->SetWidthAndHeight();
            field->Visible(true);
            // The gap below the caption is one text size: top 100, height 14 and size 10 give 124.
            top = top + field->Height() + field->GetTextSize();
        } else {
            // Half a caption is none: the page keeps no stray item.
            if (label)
                label->Close();
            if (field)
                field->Close();
        }
        // The description starts from the current top, which is still the given one when no
        // caption could be made.
        if (!description.isEmpty())
            return MakeDescription(top, description, left);
        return top;
    });
}

// The label is optional but the field is not: without a field the label is closed again and the
// top stays as it was.
int ReportGrid::MakeDescription(int top, const QString& text, int left)
{
    return Trail("ReportGrid.MakeDescription", [&]() -> int {
        if (!m_page)
            return top;
        ReportControl& report = *m_rptCntl;
        QString labelText = Prefs::StringPrefs(Prefs::kDescriptionTerm);
        if (report.IsInvoice() && report.IsExistingInvoice() && !m_data->DescriptLabel.isEmpty())
            labelText = m_data->DescriptLabel;
        LabelText* label = nullptr;
        // Only setting 1 puts a label before the description; with any other setting the text
        // starts at the left edge itself.
        if (report.DescriptionsSetting == 1)
            label = m_page->NewLabel(labelText, Id(FieldId::GroupDescription), LayoutSection::Body, left, top, nullptr,
                                    report.Page.TextFont, report.Page.FontSize);
        TextRect* field = m_page->NewField(text, Id(FieldId::GroupDescription), left, top, LayoutSection::Body,
                                          report.Page.TextFont, report.Page.FontSize);
        if (!field) {
            if (label)
                label->Close();
            return top;
        }
        m_bodyFlds.append(field);
        if (label) {
            m_bodyLabels.append(label);
            label->SetColon(true, field);
            label->Repositionable = true;
            label->Visible(true);
            field->MyLabel(label);
            label->Left(left);
            // A label at 20 that is 60 wide puts the field at 84.
            field->Left(label->Left() + label->Width() + 4);
            label->PositionWithTextFld(field, false);
            label->ID = field->ID;
            label->myField(field);
        } else {
            field->Left(left);
        }
        // Wrapping and width are set before the height is read, because the returned top rests on
        // that height.
        field->WrapText = true;
        field->SetWidth(PageWidth(*m_page, false) - field->Left() - 12);
        field->SetWidthAndHeight();
        return top + field->Height() + field->GetTextSize();
    });
}

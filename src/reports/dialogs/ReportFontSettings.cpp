#include "reports/dialogs/ReportFontSettings.h"

#include "reports/engine/ReportControl.h"
#include "reports/window/ReportWinController.h"

#include <algorithm>

QList<int> ReportFontSettings::ColumnSizes()
{
    return {9, 10, 11, 12, 13, 14, 15, 16, 18, 20};
}

QList<int> ReportFontSettings::TitleSizes()
{
    return ColumnSizes() + QList<int>{24, 26, 28, 30, 32, 34, 36};
}

QList<int> ReportFontSettings::SizesWith(QList<int> sizes, int size)
{
    if (size > 0 && !sizes.contains(size))
        sizes.insert(std::lower_bound(sizes.begin(), sizes.end(), size), size);
    return sizes;
}

QStringList ReportFontSettings::FontsWith(QStringList families, const QString& font)
{
    if (!font.isEmpty() && font.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0
        && !families.contains(font, Qt::CaseInsensitive))
        families.append(font);
    return families;
}

ReportFontSettings::ReportFontSettings(const ReportControl& report)
    : m_own(ReportFontValues::Of(report)), m_opened(m_own.Shown())
{
    Current = m_opened;
    for (const FieldSpec& field : report.Layout().fields)
        m_fieldFonts.append({field.font, field.size});
}

bool ReportFontSettings::StepSpacing(bool up)
{
    const int next = Current.Spacing + (up ? 1 : -1);
    if (next <= 0)
        return false;
    Current.Spacing = next;
    return true;
}

bool ReportFontSettings::Apply(int tab, ReportWinController& window)
{
    if (Current.Spacing <= 0)
        return false;
    if (!window.Report())
        return true;
    if (tab == 0)
        window.LayoutEditor().TextFormat().HandleColumnFontOptions(Current.ColumnFont, Current.Spacing,
                                                                   Current.ColumnSize, false);
    else
        window.LayoutEditor().TextFormat().HandleFieldAndTitleFontOptions(
            Current.TitleFont, Current.TitleSize, Current.FieldFont, Current.FieldSize, ForceUpdate);
    m_applied = true;
    window.RecordLayoutChange();
    return true;
}

void ReportFontSettings::Cancel(ReportWinController& window)
{
    const std::shared_ptr<ReportControl> report = window.Report();
    if (!m_applied || !report)
        return;
    QList<FieldSpec>& fields = report->Layout().fields;
    if (fields.size() == m_fieldFonts.size()) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            fields[i].font = m_fieldFonts[i].first;
            fields[i].size = m_fieldFonts[i].second;
        }
    }
    m_own.WriteTo(*report);
    window.RefreshReport();
    window.RecordLayoutChange();
}

ReportFontAnswer ReportFontSettings::Answer() const
{
    return {Current, m_opened, ForceUpdate, MakeDefault};
}

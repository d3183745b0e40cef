#include "reports/dialogs/ReportLayoutOptions.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportControl.h"

#include <algorithm>

ReportLayoutOptions::Choice ReportLayoutOptions::Read(const ReportControl& report)
{
    Choice choice;
    choice.ShowHeaderLine = report.Page.ShowHeaderLine;
    choice.HeaderLineWidth = std::max(1, report.Page.HeaderLineWidth);
    choice.HeaderLineColor = report.Page.HeaderLineColor;
    // A report made before any offset was chosen holds 0: the dialog shows
    // the nearest offset it accepts, so OK does not refuse a value the user
    // never typed.
    choice.FirstOffset = QString::number(std::clamp(report.Page.FirstGroupOffset, kFirstMin, kFirstMax));
    choice.BetweenOffset = QString::number(std::clamp(report.Page.InterProjectOffset, kBetweenMin, kBetweenMax));
    choice.IncludeColumnLabels = report.Page.IncludeColumnLabels;
    choice.ColumnLabelTextColor = report.Page.ColumnLabelTextColor;
    return choice;
}

int ReportLayoutOptions::Number(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

QString ReportLayoutOptions::Step(const QString& text, bool up, int min, int max)
{
    const int number = Number(text);
    if (up && number < max)
        return QString::number(number + 1);
    if (!up && number > min)
        return QString::number(number - 1);
    return text;
}

QString ReportLayoutOptions::OffsetProblem(const Choice& choice)
{
    const int first = Number(choice.FirstOffset);
    if (first < kFirstMin || first > kFirstMax)
        return QStringLiteral("The offset to the first listing must be between %1 and %2 pixels.")
            .arg(kFirstMin)
            .arg(kFirstMax);
    const int between = Number(choice.BetweenOffset);
    if (between < kBetweenMin || between > kBetweenMax)
        return QStringLiteral("The offset between listings must be between %1 and %2 pixels.")
            .arg(kBetweenMin)
            .arg(kBetweenMax);
    return {};
}

bool ReportLayoutOptions::Apply(ReportControl& report, const Choice& choice)
{
    const int first = Number(choice.FirstOffset);
    const int between = Number(choice.BetweenOffset);
    bool rebuild = first != report.Page.FirstGroupOffset || choice.ShowHeaderLine != report.Page.ShowHeaderLine
                   || choice.IncludeColumnLabels != report.Page.IncludeColumnLabels
                   || (report.isMulti && between != report.Page.InterProjectOffset);
    if (choice.ShowHeaderLine)
        rebuild = rebuild || choice.HeaderLineWidth != report.Page.HeaderLineWidth
                  || choice.HeaderLineColor != report.Page.HeaderLineColor;
    if (choice.IncludeColumnLabels)
        rebuild = rebuild || choice.ColumnLabelTextColor != report.Page.ColumnLabelTextColor;

    report.Page.IncludeColumnLabels = choice.IncludeColumnLabels;
    if (choice.IncludeColumnLabels)
        report.Page.ColumnLabelTextColor = choice.ColumnLabelTextColor;
    report.Page.ShowHeaderLine = choice.ShowHeaderLine;
    if (choice.ShowHeaderLine) {
        report.Page.HeaderLineColor = choice.HeaderLineColor;
        report.Page.HeaderLineWidth = choice.HeaderLineWidth;
    }
    report.Page.FirstGroupOffset = first;
    report.Page.InterProjectOffset = between;

    if (choice.MakeDefault) {
        Prefs::BoolPrefs(Prefs::kShowHeaderLine) = report.Page.ShowHeaderLine;
        if (report.Page.ShowHeaderLine) {
            Prefs::DoublePrefs(Prefs::kHeaderLineColor) = Utilities::ColorToNum(report.Page.HeaderLineColor);
            Prefs::BytePrefs(Prefs::kHeaderLineWidth) = report.Page.HeaderLineWidth;
        }
        Prefs::BoolPrefs(Prefs::kOmitColumnLabels) = !report.Page.IncludeColumnLabels;
        Prefs::BytePrefs(Prefs::kFirstGroupOffset) = report.Page.FirstGroupOffset;
        Prefs::BytePrefs(Prefs::kInterProjectOffset) = report.Page.InterProjectOffset;
        Prefs::DoublePrefs(Prefs::kColumnLabelTextColor) = Utilities::ColorToNum(report.Page.ColumnLabelTextColor);
    }
    return rebuild;
}

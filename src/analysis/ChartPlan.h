#pragma once

#include "analysis/AnalysisTable.h"

#include <QColor>
#include <QList>
#include <QString>

// One pie slice or bar: its name, the value it stands for (a share in
// percent) and its colour.
struct ChartPart {
    QString name;
    double value = 0;
    QColor color;
};

// What a chart draws, worked out apart from the drawing: the parts in
// order, the value scale of a bar chart, and the note a chart shows when it
// cannot show its values as they are.
struct ChartPlan {
    QList<ChartPart> parts;
    // The top of the bar chart's value axis and its number of intervals.
    double scaleTop = 10;
    int intervals = 4;
    // Nothing to draw: the values add up to zero or less.
    bool empty = false;
    // The note shown over the chart; empty when there is none.
    QString note;

    // The plan of a pie: values of 1 or less are folded into one "Other"
    // slice at the end, and with them the items of others (those the chart
    // does not draw one by one), so the slices add up to the shares of every
    // item; slices take the palette's colours by their place.
    [[nodiscard]] static ChartPlan Pie(const QList<AnalysisItem>& items, const QList<QColor>& palette,
                                       const QList<AnalysisItem>& others = {});
    // The plan of a bar chart height pixels high: one bar per item, in the
    // item's own colour, and one "Other" bar at the end for the items of
    // others together.
    [[nodiscard]] static ChartPlan Bars(const QList<AnalysisItem>& items, const QList<QColor>& palette, int height,
                                        const QList<AnalysisItem>& others = {});

    // The colour of the part at place index (from 0): the palette's own
    // colour, and past its end a shade of it that the palette does not
    // hold, so no two of the parts a chart shows share a colour.
    [[nodiscard]] static QColor ColorAt(const QList<QColor>& palette, int index);
    // The value scale of a bar chart: steps of 1, 2 or 5 times a power of
    // ten (at least 0.01), as many as come closest to wanted (the smaller
    // step on a tie), up to a top at or above the largest value (37 or 40
    // over 4 wanted give 4 steps of 10; nothing gives a top of 10).
    struct Scale {
        double top = 10;
        int intervals = 4;
    };
    [[nodiscard]] static Scale RoundScale(const QList<double>& values, int wanted);
    // The number of grid intervals a chart height pixels high wants: one
    // per 80 pixels, at least 4.
    [[nodiscard]] static int GridIntervals(int height);

    [[nodiscard]] static QString EmptyNote();
    [[nodiscard]] static QString NegativeNote();
    // The note that says what "Other" holds besides small slices: "Other
    // holds the 3 values past the first 16." (the details list them).
    [[nodiscard]] static QString OthersNote(const QList<AnalysisItem>& others);
    [[nodiscard]] static QString OtherName() { return QStringLiteral("Other"); }
};

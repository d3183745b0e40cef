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
    // slice at the end; slices take the palette's colours by their place.
    [[nodiscard]] static ChartPlan Pie(const QList<AnalysisItem>& items, const QList<QColor>& palette);
    // The plan of a bar chart height pixels high: one bar per item, in the
    // item's own colour.
    [[nodiscard]] static ChartPlan Bars(const QList<AnalysisItem>& items, const QList<QColor>& palette, int height);

    // The colour of the part at place index (from 0): the palette repeats.
    [[nodiscard]] static QColor ColorAt(const QList<QColor>& palette, int index);
    // The top of the value scale: the smallest multiple of ten above the
    // largest value (40 gives 50, 0 gives 10).
    [[nodiscard]] static double ScaleTop(const QList<double>& values);
    // The number of grid intervals of a chart height pixels high: one per
    // 80 pixels, at least 4.
    [[nodiscard]] static int GridIntervals(int height);

    [[nodiscard]] static QString EmptyNote();
    [[nodiscard]] static QString NegativeNote();
    [[nodiscard]] static QString OtherName() { return QStringLiteral("Other"); }
};

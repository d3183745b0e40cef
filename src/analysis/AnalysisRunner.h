#pragma once

#include "analysis/AnalysisQueries.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class OBDataBase;

// One analysis, from the setup's dates to the chart: it reads the dates,
// keeps them as the last range used, asks which projects, clients or
// timekeepers to include, sums their entries, offers to cut more than 16
// items to the 16 highest and hands the result to the chart. It tells the
// user why no chart comes (an unreadable date, no data file, too little
// data); a cancelled chooser ends it without a word.
class AnalysisRunner {
public:
    // What the analysis asks of the rest of the program; Defaults() uses the
    // open data file, the application's choosers, its help table and the
    // chart window.
    struct Services {
        std::function<OBDataBase*()> Database;
        std::function<QList<int>()> ChooseProjects;
        std::function<QList<int>()> ChooseClients;
        std::function<QList<int>()> ChooseTimekeepers;
        std::function<QString(const QString& topic)> HelpID;
        // Shows the analysis in the chart window as the chart type given
        // (0 pie, 1 bar).
        std::function<void(std::shared_ptr<const AnalysisTable> table, int chartType)> ShowChart;
        [[nodiscard]] static Services Defaults();
    };

    enum class Outcome {
        Shown,         // the chart window shows the analysis
        NoDatabase,    // told
        BadDate,       // told; nothing stored
        NothingChosen, // a chooser came back empty
        NotEnoughData, // told
        QueryFailed,   // told, and in the SQL error log
        NoAnalysis,    // a kind that analyses nothing
    };

    explicit AnalysisRunner(Services services = Services::Defaults());

    // The analysis of the stored kind and filters over the two date texts.
    Outcome ShowReport(const QString& fromText, const QString& toText);

    // The question asked before more than 16 items are cut.
    [[nodiscard]] static QString CutQuestion();
    [[nodiscard]] static QString NotEnoughDataMessage();
    // What the user is told when the entries could not be read.
    [[nodiscard]] static QString QueryFailedMessage();

private:
    QList<int> chosenIDs(int kind) const;

    Services m_services;
};

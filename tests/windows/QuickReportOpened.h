#pragma once

#include "reports/dialogs/QuickReportDlg.h"
#include "reports/dialogs/QuickReportSettings.h"

#include <QDir>
#include <gtest/gtest.h>

// The quick report dialog as the Report menu opens it: from a settings file
// of a date report written in folder, with no window named, over one
// project without entries.
inline QDialog* OpenQuickReport(const QString& folder)
{
    QuickReportSettings settings;
    settings.Type = 1;
    const QString file = QDir(folder).filePath(QStringLiteral("q.xml"));
    EXPECT_TRUE(settings.Save(file));
    QuickReportRun::Services services = QuickReportRun::Services::Defaults();
    services.Projects = [](bool) { return QList<std::pair<QString, int>>{{QStringLiteral("Acme:Audit"), 11}}; };
    services.FirstProjectDate = [](int) { return -1; };
    services.LastProjectDate = [](int) { return -1; };
    return QuickReportDlg::ShowNew(file, nullptr, services);
}

#pragma once

// The fixture of the data-file tests: a fresh data file path in a temp
// folder, clean preferences and the scripted prompter.

#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/FixtureDatabase.h"
#include "data/NoticeRecorder.h"
#include "data/OBDataBase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A fresh data file in a temp folder, with clean preferences; the open data
// file is let go at the end.
class DataFileTest : public ::testing::Test {
protected:
    DataFileTest()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    }
    ~DataFileTest() override
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    // Creates the file and lets go of it.
    void Create()
    {
        ASSERT_TRUE(DBOps::NewDataFile(path));
        DBOps::SetDataDB(nullptr);
    }

    // Runs statements on the file through a connection of the test's own.
    void Exec(const QString& sql)
    {
        OBDataBase raw(path);
        ASSERT_TRUE(raw.Connect(false));
        raw.DBExecute(sql);
        ASSERT_FALSE(raw.Error()) << sql.toStdString() << ": " << raw.ErrorMessage().toStdString();
    }

    // Opens through DBOps, keeping the outcome in `outcome`, then lets go
    // of the file so that Value reads it.
    bool Open()
    {
        outcome = DBOps::OpenDataFile(path);
        DBOps::SetDataDB(nullptr);
        return outcome.Opened();
    }

    [[nodiscard]] QVariant Value(const QString& sql) const { return FixtureDatabase::Value(path, sql); }

    // The alerts shown, the status texts left out.
    [[nodiscard]] QString Alerts() { return AlertList().join(QLatin1Char('|')); }
    [[nodiscard]] QStringList AlertList()
    {
        QStringList alerts;
        for (const ScriptedPrompter::Asked& asked : prompter->Log()) {
            if (asked.kind != QStringLiteral("Status"))
                alerts << asked.message;
        }
        return alerts;
    }

    // What the last Open found to tell, as "failure kind|detail", and the
    // damage notices: empty when it opened with nothing to tell.
    [[nodiscard]] QString Told() const
    {
        QStringList told;
        if (outcome.newerVersion)
            told << QStringLiteral("newer version");
        if (outcome.failure != OpenOutcome::Failure::None)
            told << QString::number(static_cast<int>(outcome.failure)) + QLatin1Char(':') + outcome.detail;
        for (const QString& file : notices.damaged)
            told << QStringLiteral("damaged:") + file;
        return told.join(QLatin1Char('|'));
    }

    [[nodiscard]] int Backups() const
    {
        return static_cast<int>(QDir(folders.DataFolder()).entryList({QStringLiteral("*.BU*")}, QDir::Files).size());
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    NoticeRecorder notices;
    OpenOutcome outcome;
    QString path;
};


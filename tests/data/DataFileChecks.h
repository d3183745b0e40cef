#pragma once

#include "data/OBDataBase.h"
#include "data/RecordSet.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

// Statements and single-value queries on a test's data file, shared by the
// test files that build one.
class DataFileChecks {
public:
    // Runs a statement that must succeed.
    void Exec(const QString& sql, const QVariantList& values = {}) const
    {
        EXPECT_TRUE(db->Execute(sql, values)) << sql.toStdString() << ": " << db->ErrorMessage().toStdString();
    }

    // The first column of the first row; an invalid value without a row.
    [[nodiscard]] QVariant Value(const QString& sql, const QVariantList& values = {}) const
    {
        auto rs = db->DBSelect(sql, values);
        return (!rs || rs->AtEnd()) ? QVariant() : rs->IdxField(0);
    }

    [[nodiscard]] int Count(const QString& sql, const QVariantList& values = {}) const
    {
        return Value(sql, values).toInt();
    }

    [[nodiscard]] bool Integrity() const
    {
        return Value(QStringLiteral("PRAGMA integrity_check")).toString() == QStringLiteral("ok");
    }

    OBDataBase* db = nullptr;
};

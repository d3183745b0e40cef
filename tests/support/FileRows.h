#pragma once

// Rows of a query on a data or invoice file, read through a read-only
// connection of the test's own, never through the program's database
// classes: what a test checks is what the file on disk holds.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Each row of the query as its columns' text joined by "|" ("NULL" for a
// null); the values are bound in order, whole numbers as integers and
// anything else as text.
inline QStringList FileRows(const QString& path, const QString& sql, const QVariantList& values = {})
{
    QStringList rows;
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the file does not open: " << path.toStdString();
        sqlite3_close(reader);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(reader, sql.toUtf8().constData(), -1, &query, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(reader) << " in " << sql.toStdString();
        sqlite3_close(reader);
        return rows;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(query, i + 1, value.toLongLong());
        else
            sqlite3_bind_text(query, i + 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    while (sqlite3_step(query) == SQLITE_ROW) {
        QStringList columns;
        for (int c = 0; c < sqlite3_column_count(query); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, c));
            columns << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        rows << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(query);
    sqlite3_close(reader);
    return rows;
}

#pragma once

#include "data/OBDataBase.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

// Counts the statements a database connection starts while the object
// lives (statements run inside triggers not counted), keeping their SQL
// text for failure messages: as written, or with the values bound to it.
class StatementCounter {
public:
    enum class Text { AsWritten, WithValues };

    explicit StatementCounter(OBDataBase* database, Text text = Text::AsWritten)
        : m_connection(database ? database->GetEngineDB() : nullptr), m_withValues(text == Text::WithValues)
    {
        if (m_connection)
            sqlite3_trace_v2(m_connection, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter()
    {
        if (m_connection)
            sqlite3_trace_v2(m_connection, 0, nullptr, nullptr);
    }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    [[nodiscard]] int Count() const { return static_cast<int>(m_statements.size()); }
    [[nodiscard]] const QStringList& Statements() const { return m_statements; }
    [[nodiscard]] std::string Text() const { return m_statements.join(QStringLiteral("\n")).toStdString(); }
    void Clear() { m_statements.clear(); }

private:
    static int onTrace(unsigned, void* context, void* statement, void* sqlText)
    {
        auto* counter = static_cast<StatementCounter*>(context);
        QString sql = QString::fromUtf8(static_cast<const char*>(sqlText));
        // A trigger's statements are announced as comments.
        if (sql.startsWith(QStringLiteral("--")))
            return 0;
        if (counter->m_withValues) {
            if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
                sql = QString::fromUtf8(expanded);
                sqlite3_free(expanded);
            }
        }
        counter->m_statements << sql;
        return 0;
    }

    sqlite3* m_connection;
    bool m_withValues;
    QStringList m_statements;
};

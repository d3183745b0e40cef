#include "data/LEDESRoleAnswers.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

namespace {

int formNumber(LEDESClassification::Form form) { return form == LEDESClassification::Form::Original ? 1 : 0; }

// A stored code as the answers are keyed: without blanks, in capitals.
QString storedKey(const QString& stored) { return stored.trimmed().toUpper(); }

} // namespace

namespace LEDESRoleAnswers {

QString RoleExpression(OBDataBase* db, LEDESClassification::Form form, const QString& prefix)
{
    const QString stored = prefix + QStringLiteral("us_LEDESRole");
    if (!db || !db->TableExists(QString::fromLatin1(kTable)))
        return stored;
    // The form is the program's own number, never a user's text.
    return QStringLiteral("COALESCE((SELECT la_Code FROM %1 WHERE la_User = %2us_ID AND la_Form = %3 AND la_Stored "
                          "= UPPER(TRIM(IFNULL(%4, '')))), %4)")
        .arg(QString::fromLatin1(kTable), prefix)
        .arg(formNumber(form))
        .arg(stored);
}

bool Keep(OBDataBase* db, int userID, const QString& stored, LEDESClassification::Form form, const QString& code,
          const char* label)
{
    return Trail("LEDESRoleAnswers.Keep", [&] {
        if (!db)
            return false;
        const QString table = QString::fromLatin1(kTable);
        return QMDQuery::execute(db, label,
                                 QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (la_User INTEGER NOT NULL, la_Form "
                                                "INTEGER NOT NULL, la_Stored TEXT NOT NULL, la_Code TEXT NOT NULL, "
                                                "PRIMARY KEY (la_User, la_Form, la_Stored))")
                                     .arg(table)) &&
               QMDQuery::execute(db, label,
                                 QStringLiteral("INSERT OR REPLACE INTO %1 (la_User, la_Form, la_Stored, la_Code) "
                                                "VALUES (?, ?, ?, ?)")
                                     .arg(table),
                                 {userID, formNumber(form), storedKey(stored), code});
    });
}

bool Forget(OBDataBase* db, int userID, const QString& stored, LEDESClassification::Form form, const char* label)
{
    return Trail("LEDESRoleAnswers.Forget", [&] {
        if (!db)
            return false;
        const QString table = QString::fromLatin1(kTable);
        // No answer was ever kept without the table.
        if (!db->TableExists(table))
            return true;
        return QMDQuery::execute(db, label,
                                 QStringLiteral("DELETE FROM %1 WHERE la_User = ? AND la_Form = ? AND la_Stored = ?")
                                     .arg(table),
                                 {userID, formNumber(form), storedKey(stored)});
    });
}

} // namespace LEDESRoleAnswers

#include "data/RerateMark.h"

#include "core/Trail.h"
#include "data/EntryMoney.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

#include <QCryptographicHash>
#include <QString>

#include <cstring>

namespace {

// Bumped when the arithmetic of a re-rate changes, so every file is figured
// once more by the new rule.
constexpr char kRuleVersion[] = "entry money 2";

const char* const kFingerprintKey = "RerateFingerprint";
const char* const kThroughKey = "RerateThroughID";

class Digest {
public:
    void Int(qint64 value) { add(&value, sizeof value); }
    void Double(double value)
    {
        // 0 and -0 are the same amount.
        if (value == 0)
            value = 0;
        add(&value, sizeof value);
    }
    // A column as stored, its absence told apart from any value.
    void Column(const QueryRow& row, int column)
    {
        const bool null = row.IsNull(column);
        Int(null ? 0 : 1);
        if (!null) {
            const QByteArray text = row.Text(column).toUtf8();
            Int(text.size());
            m_hash.addData(text);
        }
    }
    void Bytes(QByteArrayView bytes)
    {
        Int(bytes.size());
        m_hash.addData(bytes);
    }
    [[nodiscard]] QByteArray Result() const { return m_hash.result().toHex(); }

private:
    void add(const void* data, size_t size)
    {
        m_hash.addData(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    }

    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

const char* const kSavedTable = "RefigureTable";

// Rows are only ever added, and dropped all at once, so the highest
// sequence number is how many there are, read at the cost of one look-up.
bool savedTable(OBDataBase* db, const char* label)
{
    return QMDQuery::execute(db, label,
                             QStringLiteral("CREATE TABLE IF NOT EXISTS RefigureTable (rf_Seq Integer PRIMARY KEY, "
                                            "rf_EntryID Integer NOT NULL UNIQUE)"));
}

std::optional<bool> tableThere(OBDataBase* db, const char* label, const char* table)
{
    return QMDQuery::hasRow(db, label,
                            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {QString::fromLatin1(table)});
}

bool settingsTable(OBDataBase* db, const char* label)
{
    return QMDQuery::execute(db, label,
                             QStringLiteral("CREATE TABLE IF NOT EXISTS FileSettingsTable (fs_Key Text PRIMARY KEY "
                                            "NOT NULL, fs_Value Text)"));
}

} // namespace

namespace RerateMark {

std::optional<QByteArray> Fingerprint(OBDataBase* db)
{
    return Trail("RerateMark.Fingerprint", [&]() -> std::optional<QByteArray> {
        const char* const label = "RerateMark.Fingerprint";
        Digest digest;
        // Four columns as stored, then an amount, of every row in order.
        const auto digestRows = [&](const QString& sql) {
            return QMDQuery::forEachRow(db, label, sql, {}, [&](const QueryRow& row) {
                for (int column = 0; column < 4; ++column)
                    digest.Column(row, column);
                digest.Double(row.Double(4));
                return true;
            });
        };
        digest.Bytes(kRuleVersion);
        const EntryMoney::TaxRule rule = EntryMoney::TaxRule::Current();
        digest.Int(rule.base);
        digest.Int(rule.cumulative ? 1 : 0);
        for (const double percent : rule.percents)
            digest.Double(percent);
        // Every row in the order a look-up meets it: the first row of a
        // combination is the one that counts.
        if (!digestRows(QStringLiteral("SELECT brt_id, brt_clientID, brt_categoryID, brt_userID, brt_rate "
                                       "FROM BillingRates ORDER BY brt_id")))
            return std::nullopt;
        digest.Bytes("categories");
        // What an entry takes from its category: whether it is found (by its
        // name), its rate, whether it has one, and its type.
        if (!digestRows(QStringLiteral("SELECT bc_ID, bc_Name, bc_NoRate, bc_Type, bc_Rate FROM BillCatTable "
                                       "ORDER BY bc_ID")))
            return std::nullopt;
        return digest.Result();
    });
}

std::optional<qint64> LastEntryID(OBDataBase* db)
{
    return Trail("RerateMark.LastEntryID", [&]() -> std::optional<qint64> {
        qint64 last = 0;
        if (!QMDQuery::forEachRow(db, "RerateMark.LastEntryID",
                                  QStringLiteral("SELECT IFNULL(MAX(de_ID), 0) FROM DataEntryTable"), {},
                                  [&](const QueryRow& row) {
                                      last = row.Int(0);
                                      return false;
                                  }))
            return std::nullopt;
        return last;
    });
}

std::optional<Mark> Read(OBDataBase* db, bool& ok)
{
    return Trail("RerateMark.Read", [&]() -> std::optional<Mark> {
        ok = false;
        if (!db)
            return std::nullopt;
        const std::optional<bool> present = QMDQuery::hasRow(
            db, "RerateMark.Read",
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'FileSettingsTable'"));
        if (!present)
            return std::nullopt;
        ok = true;
        if (!*present)
            return std::nullopt;
        std::optional<QByteArray> fingerprint;
        std::optional<qint64> through;
        ok = QMDQuery::forEachRow(db, "RerateMark.Read",
                                  QStringLiteral("SELECT fs_Key, fs_Value FROM FileSettingsTable WHERE fs_Key IN (?, ?)"),
                                  {QString::fromLatin1(kFingerprintKey), QString::fromLatin1(kThroughKey)},
                                  [&](const QueryRow& row) {
                                      if (row.IsNull(1))
                                          return true;
                                      if (row.Text(0) == QLatin1String(kFingerprintKey)) {
                                          fingerprint = row.Text(1).toLatin1();
                                      } else {
                                          bool number = false;
                                          const qint64 id = row.Text(1).toLongLong(&number);
                                          if (number)
                                              through = id;
                                      }
                                      return true;
                                  });
        if (!ok || !fingerprint || !through)
            return std::nullopt;
        return Mark{*fingerprint, *through};
    });
}

bool Write(OBDataBase* db, const Mark& mark, const char* label)
{
    return Trail("RerateMark.Write", [&] {
        if (!db || !settingsTable(db, label))
            return false;
        const QString upsert = QStringLiteral("INSERT INTO FileSettingsTable (fs_Key, fs_Value) VALUES (?, ?) "
                                              "ON CONFLICT (fs_Key) DO UPDATE SET fs_Value = excluded.fs_Value");
        return QMDQuery::execute(db, label, upsert,
                                 {QString::fromLatin1(kFingerprintKey), QString::fromLatin1(mark.fingerprint)})
               && QMDQuery::execute(db, label, upsert,
                                    {QString::fromLatin1(kThroughKey), QString::number(mark.throughID)});
    });
}

bool Forget(OBDataBase* db, const char* label)
{
    return Trail("RerateMark.Forget", [&] {
        if (!db)
            return false;
        const std::optional<bool> present = QMDQuery::hasRow(
            db, label, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'FileSettingsTable'"));
        if (!present)
            return false;
        // A file never marked is figured whole anyway.
        return !*present
               || QMDQuery::execute(db, label, QStringLiteral("DELETE FROM FileSettingsTable WHERE fs_Key = ?"),
                                    {QString::fromLatin1(kFingerprintKey)});
    });
}

bool NoteSaved(OBDataBase* db, qint64 entryID, const char* label)
{
    return Trail("RerateMark.NoteSaved", [&] {
        if (!db || !savedTable(db, label))
            return false;
        if (!QMDQuery::execute(db, label, QStringLiteral("INSERT OR IGNORE INTO RefigureTable (rf_EntryID) VALUES (?)"),
                               {entryID}))
            return false;
        qint64 held = 0;
        if (!QMDQuery::forEachRow(db, label, QStringLiteral("SELECT IFNULL(MAX(rf_Seq), 0) FROM RefigureTable"), {},
                                  [&](const QueryRow& row) {
                                      held = row.Int(0);
                                      return false;
                                  }))
            return false;
        if (held <= kMostSaved)
            return true;
        return ForgetSaved(db, label) && Forget(db, label);
    });
}

std::optional<bool> AnySaved(OBDataBase* db)
{
    return Trail("RerateMark.AnySaved", [&]() -> std::optional<bool> {
        const char* const label = "RerateMark.AnySaved";
        if (!db)
            return std::nullopt;
        const std::optional<bool> present = tableThere(db, label, kSavedTable);
        if (!present || !*present)
            return present;
        return QMDQuery::hasRow(db, label, QStringLiteral("SELECT 1 FROM RefigureTable LIMIT 1"));
    });
}

QString SavedIDs()
{
    return QStringLiteral("SELECT rf_EntryID FROM RefigureTable");
}

bool ForgetSaved(OBDataBase* db, const char* label)
{
    return Trail("RerateMark.ForgetSaved", [&] {
        if (!db)
            return false;
        const std::optional<bool> present = tableThere(db, label, kSavedTable);
        if (!present)
            return false;
        return !*present || QMDQuery::execute(db, label, QStringLiteral("DELETE FROM RefigureTable"));
    });
}

} // namespace RerateMark

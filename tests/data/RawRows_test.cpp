#include "data/OBDataBase.h"
#include "data/RawRows.h"
#include "data/RecordSet.h"
#include "support/TempFolders.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A value's kind and contents, as a reader of the record set meets them.
void ExpectSameValue(const QVariant& made, const QVariant& read, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(made.isValid(), read.isValid());
    EXPECT_EQ(made.metaType(), read.metaType());
    EXPECT_EQ(made, read);
    if (made.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(made.toByteArray().isNull(), read.toByteArray().isNull());
    }
    if (made.typeId() == QMetaType::QString) {
        EXPECT_EQ(made.toString().isNull(), read.toString().isNull());
    }
}

// A table of every kind the engine stores, with texts that repeat from row
// to row and texts that don't, of one byte a letter and of several, empty
// and missing ones.
class RawRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Connect(true));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n, r, name, note, b)")));
        ASSERT_TRUE(db.ExecuteEach(QStringLiteral("INSERT INTO t (id, n, r, name, note, b) VALUES (?, ?, ?, ?, ?, ?)"),
                                   kRows, [](qsizetype row, BoundValues& values) {
                                       values.Int(row + 1);
                                       if (row % 7 == 0)
                                           values.Null();
                                       else
                                           values.Int((row - 40) * 1000003);
                                       values.Double(row % 5 == 0 ? -0.0 : double(row) / 3);
                                       // A client's name on runs of its entries.
                                       if (row % 11 == 3)
                                           values.Null();
                                       else
                                           values.Text(row % 40 < 20 ? QStringLiteral("Acme") : QString::fromUtf8("Société 東"));
                                       values.Text(row % 9 == 0 ? QString() : QStringLiteral("Note %1 🙂").arg(row));
                                       if (row % 4 == 0)
                                           values.Null();
                                       else
                                           values.Value(QVariant(QByteArray(int(row % 3), char(row))));
                                   }));
    }

    static constexpr qsizetype kRows = 230;
    TempFolders folders;
    OBDataBase db{folders.DataFile(QStringLiteral("raw.qm7m"))};
    const QString select = QStringLiteral("SELECT id, n, r, name, note, b, 'x' AS c FROM t ORDER BY id");
};

} // namespace

// Rows copied as the statement gives them and made into values in sets of
// every size read as the record set of the same query read whole does,
// texts alike from row to row shared, from one set to the next too, and
// made on another thread than the one that copied them.
TEST_F(RawRowsTest, RowsMadeLaterReadAsTheRecordSetReadWhole)
{
    const auto whole = db.DBSelect(select);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->RecordCount(), kRows);
    for (const qsizetype batch : {qsizetype(1), qsizetype(7), qsizetype(64), kRows, kRows + 5}) {
        SCOPED_TRACE(batch);
        std::vector<RawRows> batches(1);
        QStringList names;
        ASSERT_TRUE(db.ForEachRow(select, {}, [&](const QueryRow& row) {
            names = row.ColumnNames();
            if (batches.back().Count() == batch)
                batches.emplace_back();
            batches.back().Take(row);
            return true;
        }));
        EXPECT_EQ(names, whole->Columns());
        RawRows::TextsAbove above;
        std::vector<std::unique_ptr<RecordSet>> made;
        std::thread maker([&] {
            for (const RawRows& rows : batches)
                made.push_back(rows.Records(names, above));
        });
        maker.join();
        whole->MoveFirst();
        const QString* nameAbove = nullptr;
        qsizetype count = 0;
        for (const auto& set : made) {
            EXPECT_EQ(set->Columns(), whole->Columns());
            for (; !set->AtEnd(); set->MoveNext(), whole->MoveNext(), ++count) {
                ASSERT_FALSE(whole->AtEnd());
                for (int c = 0; c < whole->FieldCount(); ++c)
                    ExpectSameValue(set->FieldAt(c), whole->FieldAt(c), qPrintable(QString::number(c)));
                // A name like the one above it is the same text, held once.
                const QVariant& name = set->FieldAt(3);
                if (name.typeId() == QMetaType::QString) {
                    const QString* held = static_cast<const QString*>(name.constData());
                    if (nameAbove && *nameAbove == *held) {
                        EXPECT_EQ(nameAbove->constData(), held->constData()) << count;
                    }
                    nameAbove = held;
                } else {
                    nameAbove = nullptr;
                }
            }
        }
        EXPECT_EQ(count, kRows);
    }
}

// A cursor over the copied rows reads each column as the record set made
// of them reads it: numbers, texts, nulls and columns it does not have.
TEST_F(RawRowsTest, CursorReadsEachValueAsTheRecordSet)
{
    RawRows rows;
    QStringList names;
    ASSERT_TRUE(db.ForEachRow(select, {}, [&](const QueryRow& row) {
        names = row.ColumnNames();
        rows.Take(row);
        return true;
    }));
    ASSERT_EQ(rows.Count(), kRows);
    RawRows::TextsAbove above;
    const auto set = rows.Records(names, above);
    RawRows::Cursor cursor(rows, names);
    EXPECT_EQ(cursor.ColumnIndex(QStringLiteral("NOTE")), set->ColumnIndex(QStringLiteral("note")));
    EXPECT_EQ(cursor.ColumnIndex(QStringLiteral("missing")), -1);
    qsizetype count = 0;
    for (; !cursor.AtEnd(); cursor.MoveNext(), set->MoveNext(), ++count) {
        ASSERT_FALSE(set->AtEnd());
        for (int c = -1; c <= set->FieldCount(); ++c) {
            SCOPED_TRACE(c);
            ExpectSameValue(cursor.Value(c), set->Value(c), "value");
            EXPECT_EQ(cursor.IsNull(c), set->IsNull(c));
            EXPECT_EQ(cursor.Int(c), set->Int(c));
            const double x = cursor.Double(c);
            const double y = set->Double(c);
            EXPECT_TRUE(x == y || (std::isnan(x) && std::isnan(y)));
            EXPECT_EQ(cursor.Text(c), set->Text(c));
            EXPECT_EQ(cursor.Text(c).isNull(), set->Text(c).isNull());
        }
    }
    EXPECT_EQ(count, kRows);
    EXPECT_TRUE(set->AtEnd());
    // No row copied: no record, the columns still named.
    RawRows none;
    const auto empty = none.Records(names, above);
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(empty->Columns(), names);
}

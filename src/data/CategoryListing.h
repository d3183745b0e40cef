#pragma once

#include "data/DBObj.h"
#include "data/EntryType.h"
#include "data/ListItemInterface.h"

#include <QString>
#include <memory>

class ResultRow;

// One billing category, a row of BillCatTable: an activity (type 0), an
// expense (1), a retainer (-4) or the invoice category (3). Entries name it
// by id and take their rate, markup and taxes from it.
//
// After every successful save the record writes its LEDES type and makes
// sure the category's default rate row in BillingRates (client 0,
// timekeeper 0) exists and carries the category's rate.
//
// Two categories have fixed ids: 0, the standard hourly-rate category, and
// -11, the invoice category. A record given one of those ids with SetID (or
// loaded from such a row) is written under that very id: inserted with it
// when the row is missing, updated in place otherwise; so its default rate
// row always names the final id.
class CategoryListing : public DBObj, public ListItemInterface {
public:
    // The name is stored as given, not composed: a name whose composed form
    // another listing of the list already holds keeps its own spelling, so a
    // file holding one name in two Unicode forms keeps both listings.
    bool KeepNameSpelling = false;
    static constexpr int kStandardRateID = 0;
    static constexpr int kInvoiceCategoryID = -11;

    // A category from a result row (a record set's current row); a column
    // the row lacks, or a NULL, leaves its property at its default, and a
    // row without the no-rate flag has a rate unless it is a retainer.
    CategoryListing(OBDataBase* database, const ResultRow& rs);
    // A new, unstored category; a retainer never has a rate of its own, and
    // an empty alias takes the name.
    CategoryListing(OBDataBase* database, const QString& name, double rate, EntryType type, bool noRate = false,
                    const QString& alias = {});
    // A new, unstored activity.
    CategoryListing(OBDataBase* database, const QString& name, double rate, const QString& alias = {});

    // A new, unstored copy of name, rate, type, no-rate flag and alias only.
    [[nodiscard]] std::unique_ptr<CategoryListing> Clone() const;

    // Both set the id. -1 marks the category as new; 0 and -11 make it the
    // standard or the invoice category, written under that id.
    void AssignID(int value) override;
    void SetID(int value);

    // The list's text form: the header "Name\tRate\tType" and one line
    // "name\talias\trate\tkind\tmark" (rate "--" without a rate or with
    // rates obscured; kind "Activity" or "Expense"; mark "NR" for an
    // expense without a rate; tabs and line ends in name and alias written
    // as spaces); empty for a category without a name.
    [[nodiscard]] QString DataFields() const override;
    [[nodiscard]] QString FlattenData() const override;

    [[nodiscard]] QVariant GetCodeOrRate() const override { return Rate; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override { return m_id; }
    [[nodiscard]] QString Name() const override { return m_name; }
    void Name(const QString& value) override { m_name = value; }

    bool Exclude = false;
    QString ExternalRef;
    QString LEDESType;
    QString MarkupName;
    int MarkupPct = 0;
    bool NoRate = false;
    double Rate = 0;
    QString ReportAlias;
    bool RetainerDefault = false;
    bool Taxable1 = false;
    bool Taxable2 = false;
    bool Taxable3 = false;
    EntryType Type = EntryType::Activity;

protected:
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    [[nodiscard]] bool isNew() const override;
    void Event_IDAssigned() override;
    [[nodiscard]] std::optional<qint64> InsertID() const override;
    // Writes the LEDES type, then the default rate row; true when the LEDES
    // update failed.
    bool Event_Saved() override;

    QString m_name;

private:
    void AssureDefaultRate();
    [[nodiscard]] bool fixedRowExists() const;

    // The record stands for one of the categories with a fixed id.
    bool m_fixedID = false;
};

#pragma once

#include "invoices/InvoiceList.h"

#include <QAbstractTableModel>
#include <functional>

class OBDataBase;

// The invoices list as a table: a check box column for the user's marks,
// the number, the date, an editable description and the balance. Marks and
// descriptions are stored as soon as they change; sorting orders the
// stored values.
class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The database the list reads and writes, asked at every use (null: no
    // invoice file).
    explicit InvoiceListModel(std::function<OBDataBase*()> database, QObject* parent = nullptr);

    [[nodiscard]] InvoiceList& List() { return m_list; }
    [[nodiscard]] const InvoiceList& List() const { return m_list; }
    [[nodiscard]] OBDataBase* Database() const { return m_database ? m_database() : nullptr; }

    // Reads the list again (resetting the model), in the order of the
    // numbers; the load's outcome.
    InvoiceList::LoadResult Reload(bool hideMarked);
    // A listed invoice's new balance (see InvoiceList::UpdateInvoiceBalance).
    int UpdateInvoiceBalance(int number, double balance, int from);
    // The row's balance and total charges become the amount.
    bool ResetBalance(int row, double amount);

    // The day (a day number with its fraction) the overdue colours are
    // judged on; today's when not set.
    void SetToday(double today) { m_today = today; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // A mark was stored for the row's invoice.
    void MarkChanged();
    // The total of the listed balances moved.
    void TotalChanged(double total);

private:
    [[nodiscard]] double today() const;

    std::function<OBDataBase*()> m_database;
    InvoiceList m_list;
    InvoiceOverdueRule m_rule;
    double m_today = -1;
};

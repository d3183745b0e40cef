#pragma once

#include <QDialog>
#include <QStringList>

class QListView;
class QPushButton;
class QStandardItemModel;

// The billing category exclusion list: every billing category by name with
// a check box, those excluded now ticked. OK stores the ticked names as the
// new list, in one change.
class CategoryExclusionWin : public QDialog {
    Q_OBJECT

public:
    explicit CategoryExclusionWin(QWidget* parent = nullptr);

    // Whether the categories and the list could be read (told when not); a
    // dialog that could not is never shown.
    [[nodiscard]] bool Ready() const { return m_ready; }
    // Whether OK stored the list.
    [[nodiscard]] bool Stored() const { return m_stored; }

    // The categories' rows: the name, checkable, ticked when excluded.
    [[nodiscard]] QStandardItemModel* Categories() const { return m_model; }
    [[nodiscard]] QStringList Ticked() const;
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }

    // OK: stores the ticked names; a failure is told and the dialog closes
    // with the stored list as it was.
    void accept() override;

    // Shown modally; true when the user confirmed and the list was stored.
    static bool init();

private:
    QStandardItemModel* m_model;
    QListView* m_list;
    QPushButton* m_ok = nullptr;
    bool m_ready = false;
    bool m_stored = false;
};

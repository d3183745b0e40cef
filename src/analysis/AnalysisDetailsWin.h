#pragma once

#include "analysis/AnalysisTable.h"
#include "ui/MenuCommandTarget.h"
#include "ui/ModalTypeWindow.h"

#include <memory>

class OKCancelCC;
class QTreeWidget;
class ShowHelpBtn;

// The details of an analysis: every item's name, share and amount in a list
// that sorts by the numbers when a Percent or Amount heading is clicked,
// and that Save writes as tab-delimited text in the order shown. Done (or
// Return) closes it; Escape does not save. One details window at a time.
class AnalysisDetailsWin : public ModalTypeWindow, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit AnalysisDetailsWin(QWidget* parent = nullptr);
    ~AnalysisDetailsWin() override;

    // The open details window, or a new, hidden one.
    [[nodiscard]] static AnalysisDetailsWin* Shared();

    // Lists the analysis and shows the window modally, without waiting.
    void Init(std::shared_ptr<const AnalysisTable> table);

    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] ShowHelpBtn* Help() const { return m_help; }
    [[nodiscard]] QTreeWidget* lb() const { return m_list; }

    // The rows' texts as the list shows them now, top to bottom.
    [[nodiscard]] QList<QStringList> ShownRows() const;
    // Asks where to save (proposing the title and ".txt") and writes the list.
    void SaveToDisk();
    [[nodiscard]] QString ProposedFileName() const;

    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

private:
    std::shared_ptr<const AnalysisTable> m_table;
    OKCancelCC* m_btns = nullptr;
    ShowHelpBtn* m_help = nullptr;
    QTreeWidget* m_list = nullptr;
};

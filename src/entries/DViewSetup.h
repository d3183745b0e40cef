#pragma once

#include "entries/DViewSetupChoices.h"
#include "entries/DataViewSettings.h"

#include <QDialog>
#include <optional>

class HelpButton;
class OKCancelCC;
class QComboBox;
class QLabel;
class QPushButton;
class StartEndDateCC;

// "Data View Setup": which entries the data viewer shows, grouped and
// sub-sorted how, over which dates, and for which clients, projects,
// categories or timekeepers. Its choices live in DViewSetupChoices; the
// window shows them and passes the user's changes on.
class DViewSetup : public QDialog {
    Q_OBJECT

public:
    // A dialog showing the remembered choices and dates; today is the day
    // the date range falls back on.
    explicit DViewSetup(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    // Shows a fresh dialog modally: the settings chosen on OK, nothing on
    // Cancel.
    [[nodiscard]] static std::optional<DataViewSettings> init(QWidget* parent = nullptr);

    // The settings once OK was pressed; nothing before, or after Cancel.
    [[nodiscard]] const std::optional<DataViewSettings>& Result() const { return m_result; }
    [[nodiscard]] const DViewSetupChoices& Choices() const { return m_choices; }

    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(index); }
    [[nodiscard]] QComboBox* IncludePop() const { return m_includePop; }
    [[nodiscard]] QComboBox* GroupPop() const { return m_groupPop; }
    [[nodiscard]] QPushButton* SubsetSelectBtn() const { return m_subsetBtn; }
    [[nodiscard]] StartEndDateCC* Dates() const { return m_dates; }
    [[nodiscard]] QComboBox* SubSortPop() const { return m_subSortPop; }
    [[nodiscard]] HelpButton* HelpButton1() const { return m_help; }

    // The handlers, reached by the controls.
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    void SubsetSelectBtn_Action();

private:
    void GroupPop_Change(int position);
    // Refills the sub-sort list of the grouping, selecting its choice.
    void LoadSubSortMenu();

    DViewSetupChoices m_choices;
    std::optional<DataViewSettings> m_result;

    OKCancelCC* m_btns = nullptr;
    QList<QLabel*> m_st;
    QComboBox* m_includePop = nullptr;
    QComboBox* m_groupPop = nullptr;
    QPushButton* m_subsetBtn = nullptr;
    StartEndDateCC* m_dates = nullptr;
    QComboBox* m_subSortPop = nullptr;
    HelpButton* m_help = nullptr;
};

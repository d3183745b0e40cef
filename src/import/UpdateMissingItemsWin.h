#pragma once

#include "import/MissingItems.h"
#include "import/MissingItemsResolution.h"

#include <QDialog>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

class App;
class HelpButton;
class OKCancelCC;
class QLabel;
class QTabWidget;
class QTreeWidget;

// "Update Missing Items": the clients, projects, billing categories and
// timekeepers that the timekeepers' files name and the data file lacks, one
// tab per kind that has names. A click on an unticked row, or Return, Enter
// or Space on it, pops up its actions; Done (asking first while names nobody acted on remain) lets the
// import go on, Cancel stops it.
class UpdateMissingItemsWin : public QDialog, public MissingItemsResolver {
    Q_OBJECT

public:
    explicit UpdateMissingItemsWin(App& app, QWidget* parent = nullptr);

    // Fills the lists and removes the tabs of kinds with no names.
    void Init(const MissingItems& items);
    // Init, then the window modally: true when the user left with Done.
    bool Resolve(const MissingItems& items) override;
    // Cancel, Escape or closing: the listings made here go again.
    void reject() override;
    // True once the user finished with Done.
    [[nodiscard]] bool Result() const { return m_result; }

    // The pop-up menu of a row: the index of the action chosen, -1 for none.
    // The Qt menu at the mouse unless replaced (tests).
    using PopUp = std::function<int(const QStringList& actions)>;
    void SetPopUp(PopUp popUp) { m_popUp = std::move(popUp); }

    // A click on a row of the list of a kind (0 clients, 1 projects,
    // 2 billing categories, 3 timekeepers).
    void CellClick(int kind, int row);
    void GoNextTab();
    void GoPrevTab();

    [[nodiscard]] QLabel* st() const { return m_st; }
    [[nodiscard]] QTabWidget* tp() const { return m_tp; }
    [[nodiscard]] QTreeWidget* lb(int kind) const { return m_lb.at(kind); }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] HelpButton* HelpButton1() const { return m_help; }
    [[nodiscard]] const MissingItemsResolution& Resolution() const { return m_resolution; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(int kind);
    // The list shown current on its first row nobody dealt with, and with
    // the focus when asked.
    void focusFirstOpenRow(bool takeFocus);
    void handleOKPress();

    App& m_app;
    MissingItemsResolution m_resolution;
    PopUp m_popUp;
    // Where the menu opens when a key opened it; the mouse's place otherwise.
    std::optional<QPoint> m_menuPlace;
    bool m_result = false;
    QLabel* m_st;
    QTabWidget* m_tp;
    std::array<QTreeWidget*, MissingItemsResolution::kKinds> m_lb{};
    OKCancelCC* m_btns;
    HelpButton* m_help;
};

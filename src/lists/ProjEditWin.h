#pragma once

#include "lists/ProjEditForm.h"
#include "ui/WinCheckWin.h"

#include <QString>
#include <array>
#include <memory>

class FilePathContainer;
class NoteEditField;
class NumsOnlyEditField;
class OKCancelCC;
class ProjectListing;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class SelectAllEditField;
class ShowHelpBtn;
class SpellCheckIconBB;
class UndoableEditfield;

// The project editor: a project's name, job number, rate, estimate, PO
// number, custom field, description and launch item on three tabs. OK
// builds the project (ProjEditForm) and closes the window a moment later,
// once the checks pass; Cancel, the close box and Escape close it with no
// project. Nothing is stored here: init hands the project to its caller.
class ProjEditWin : public WinCheckWin {
    Q_OBJECT

public:
    // The Choose button's rows.
    static const QString kChooseDocument;
    static const QString kChooseFolder;

    // The project (a new one of client clientID named name when null).
    ProjEditWin(const ProjectListing* listing, int clientID, const QString& name, QWidget* parent = nullptr);
    ~ProjEditWin() override;

    // Shown modally; the edited project on OK, null on Cancel. The flag
    // changes nothing in the editor.
    static std::shared_ptr<ProjectListing> init(const ProjectListing* listing, int clientID, const QString& name,
                                                bool flag);

    // What OK built last; null after Cancel or before OK.
    [[nodiscard]] std::shared_ptr<ProjectListing> Result() const { return m_result; }
    [[nodiscard]] const ProjEditForm& Form() const { return m_form; }
    // The field texts now.
    [[nodiscard]] ProjEditFields Fields() const;

    // The controls.
    [[nodiscard]] QTabWidget* tp() const { return m_tp; }
    // 0 name, 1 job number, 2 custom field, 3 PO number.
    [[nodiscard]] SelectAllEditField* ef(int index) const { return m_ef.at(index); }
    [[nodiscard]] NumsOnlyEditField* rateFld() const { return m_rateFld; }
    [[nodiscard]] NumsOnlyEditField* est() const { return m_est; }
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(index); }
    [[nodiscard]] QLabel* ClientST() const { return m_clientST; }
    [[nodiscard]] FilePathContainer* LauncherPath() const { return m_launcherPath; }
    [[nodiscard]] QToolButton* ChooseBtn() const { return m_chooseBtn; }
    [[nodiscard]] QPushButton* NoLauncherBtn() const { return m_noLauncherBtn; }
    [[nodiscard]] NoteEditField* descFld() const { return m_descFld; }
    [[nodiscard]] SpellCheckIconBB* SpellCheckButton() const { return m_spellCheckButton; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] ShowHelpBtn* HelpBtn1() const { return m_helpBtn; }
    [[nodiscard]] QTimer* CloseTimer() const { return m_closeTimer; }

    // A row of the Choose button's menu was chosen.
    void ChooseBtn_Action(const QString& row);
    // The close timer fired: the window closes unless its checks refuse.
    void CloseTimer_Action();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fill();
    void SetWinHeightToFields();
    void tp_Change(int tab);
    void switchTab(int step);
    void ef_TextChange(int index);
    bool refuseTyped(SelectAllEditField* field, const QKeyEvent* event) const;
    bool dropInto(UndoableEditfield* field, const QString& text);
    void showAmount(NumsOnlyEditField* field, bool keepEmpty, bool whole);
    void ShowLaunchItem(const QString& item);
    void CheckNoteSpelling();
    void CheckFields();
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    void TimedClose();

    ProjEditForm m_form;
    std::shared_ptr<ProjectListing> m_result;
    // True while the close timer closes the window.
    bool m_timedClose = false;

    QTabWidget* m_tp = nullptr;
    std::array<QWidget*, 3> m_pageBody{};
    std::array<SelectAllEditField*, 4> m_ef{};
    NumsOnlyEditField* m_rateFld = nullptr;
    NumsOnlyEditField* m_est = nullptr;
    std::array<QLabel*, 10> m_st{};
    QLabel* m_clientST = nullptr;
    FilePathContainer* m_launcherPath = nullptr;
    QToolButton* m_chooseBtn = nullptr;
    QPushButton* m_noLauncherBtn = nullptr;
    NoteEditField* m_descFld = nullptr;
    SpellCheckIconBB* m_spellCheckButton = nullptr;
    OKCancelCC* m_btns = nullptr;
    ShowHelpBtn* m_helpBtn = nullptr;
    QTimer* m_closeTimer = nullptr;
};

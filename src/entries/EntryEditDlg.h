#pragma once

#include "data/DataEntry.h"
#include "entries/EntryEditForm.h"
#include "ui/ModalTypeWindow.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class CalendarBtn;
class NoteEditField;
class NumsOnlyEditField;
class OKCancelCC;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class SelectAllEditField;
class SelfAdjustingCheckBox;

// The entry editor: one stored time or expense entry's project, date,
// timekeeper, billing category, quantity, write-off, retainer flag, markup,
// taxes and note. OK starts disabled and comes on with the first change the
// user makes. OK builds the edited entry (EntryEditForm) and closes; when
// none can be made the editor says why and stays open with the user's
// edits, as it does when the user, asked before a total below zero is
// stored or money that has left the program is changed, says No. Nothing is
// stored here: the caller saves the entry it gets back.
class EntryEditDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    // The editor loaded with the entry, not shown yet.
    explicit EntryEditDlg(const DataEntry& entry, QWidget* parent = nullptr);
    ~EntryEditDlg() override;

    // Shows the editor modally for the entry; the edited entry (same id)
    // after OK, null after Cancel or the close box.
    [[nodiscard]] static std::unique_ptr<DataEntry> Edit(const DataEntry& entry, QWidget* parent = nullptr);

    // The entry OK made; null until then. TakeResult hands it over.
    [[nodiscard]] const DataEntry* Result() const { return m_result.get(); }
    [[nodiscard]] std::unique_ptr<DataEntry> TakeResult() { return std::move(m_result); }

    [[nodiscard]] const EntryEditForm& Form() const { return m_form; }
    // What the controls hold now.
    [[nodiscard]] EntryEditValues Values() const;

    // How the calendar button asks for a date: the field's date (null when
    // it holds none) in, the picked date out, null when none was picked.
    using CalendarPicker = std::function<QDate(const QDate& start)>;
    void SetCalendarPicker(CalendarPicker picker) { m_picker = std::move(picker); }

    // "+" and "-": the date a day later or earlier; nothing when the field
    // holds no date.
    void NextBtn_Action();
    void PrevBtn_Action();
    // The pop-up calendar for the date.
    void calBtn_Action();
    // The hours field was left: typed hours are rounded and shown in the
    // user's hours display; a text that cannot be read stays as typed, the
    // message OK would give shown by the field.
    void HrsFld_LostFocus();
    // The write-off field was left: a text that cannot be read gets the
    // message OK would give by the field.
    void WriteoffFld_LostFocus();
    // OK: the edited entry, or the reason why none, the editor staying open.
    void accept() override;

    [[nodiscard]] QComboBox* ProjectPop() const { return m_projectPop; }
    [[nodiscard]] SelectAllEditField* DateFld() const { return m_dateFld; }
    [[nodiscard]] QToolButton* NextBtn() const { return m_nextBtn; }
    [[nodiscard]] QToolButton* PrevBtn() const { return m_prevBtn; }
    [[nodiscard]] CalendarBtn* calBtn() const { return m_calBtn; }
    [[nodiscard]] QComboBox* EmployeePop() const { return m_employeePop; }
    [[nodiscard]] QComboBox* CategoryPop() const { return m_categoryPop; }
    [[nodiscard]] QLabel* HoursLabel() const { return m_hoursLabel; }
    [[nodiscard]] NumsOnlyEditField* HrsFld() const { return m_hrsFld; }
    [[nodiscard]] NumsOnlyEditField* WriteoffFld() const { return m_writeoffFld; }
    [[nodiscard]] QCheckBox* ApplyToRetainerChk() const { return m_retainerChk; }
    [[nodiscard]] QComboBox* MarkupMenu() const { return m_markupMenu; }
    [[nodiscard]] SelfAdjustingCheckBox* TaxCB(int index) const { return m_taxCB.at(static_cast<size_t>(index)); }
    [[nodiscard]] NoteEditField* NoteFld() const { return m_noteFld; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }

    // Chooses the row of the pop-up whose record has the id; false when it
    // has none.
    static bool SelectID(QComboBox* pop, int id);

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    // Minimum widths of the typed fields for the font in use.
    void fitFields();
    void load();
    // The first change after loading enables OK.
    void MakeDirty();
    void CategoryPop_Change();
    // Caption, accepted characters and retainer box follow the category.
    void followCategory();
    [[nodiscard]] std::optional<int> chosenCategory() const;
    void stepDate(int days);

    EntryEditForm m_form;
    bool m_inited = false;
    std::unique_ptr<DataEntry> m_result;
    CalendarPicker m_picker;

    QComboBox* m_projectPop = nullptr;
    SelectAllEditField* m_dateFld = nullptr;
    QToolButton* m_nextBtn = nullptr;
    QToolButton* m_prevBtn = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    QComboBox* m_employeePop = nullptr;
    QComboBox* m_categoryPop = nullptr;
    QLabel* m_hoursLabel = nullptr;
    NumsOnlyEditField* m_hrsFld = nullptr;
    NumsOnlyEditField* m_writeoffFld = nullptr;
    QCheckBox* m_retainerChk = nullptr;
    QComboBox* m_markupMenu = nullptr;
    QLabel* m_markupLabel = nullptr;
    std::array<SelfAdjustingCheckBox*, 3> m_taxCB{};
    NoteEditField* m_noteFld = nullptr;
    OKCancelCC* m_btns = nullptr;
};

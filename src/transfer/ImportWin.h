#pragma once

#include "ui/ModalTypeWindow.h"

#include <QString>
#include <functional>
#include <memory>

class ListFieldMatch;
class OKCancelCC;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// The List Import window: a list file the user chose, the list it goes to,
// the file's encoding, what becomes of duplicates and, beside the target's
// field names, one line of the file whose values the user moves (by
// dragging, or with Ctrl+Up and Ctrl+Down) until each stands beside its
// field. Import hands the matching to the importer, runs the import of the
// chosen list under the busy cursor and then tells its counts. The encoding
// and the "Synchronize projects" choice are stored the moment the user
// makes them, so they stay after Cancel.
class ImportWin : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit ImportWin(QWidget* parent = nullptr);
    ~ImportWin() override;

    // Opens the window on the file for the list named listName (see
    // ListFieldMatch::TargetForList) and waits until it has gone: the
    // target imported into, -1 after Cancel.
    static int Init(const QString& listName, const QString& file);
    // How Init waits on the window it prepared: exec() unless replaced (a
    // test shows the window and drives it instead); null restores exec().
    static void SetRunner(std::function<void(ImportWin&)> runner);

    // Init up to the wait: the importer made for the file, the list name's
    // target selected and the file's first line shown.
    void Prepare(const QString& listName, const QString& file);

    // The target chosen, -1 after Cancel.
    [[nodiscard]] int ImportType() const { return m_importType; }
    [[nodiscard]] ListFieldMatch* Match() const { return m_match.get(); }

    // Switches the window to a target list.
    void ShowFields(int type);
    // Reads the file again in the stored encoding, keeping the matching,
    // and shows its first line.
    void ShowData();
    // Shows line n (from 1) in the matching made so far.
    void ShowLine(int n);
    // Reads the preview's arrangement into the data order.
    void GetDataOrder();
    // Moves the preview's current row by rows (negative: up).
    void MoveDataRow(int by);

    [[nodiscard]] QListWidget* fields() const { return m_fields; }
    [[nodiscard]] QListWidget* data() const { return m_data; }
    [[nodiscard]] QComboBox* ImportToPM() const { return m_targets; }
    [[nodiscard]] QComboBox* ImportEncodingPop() const { return m_encodings; }
    [[nodiscard]] QCheckBox* ProjSyncCheck() const { return m_sync; }
    [[nodiscard]] QRadioButton* rb(int index) const { return index == 0 ? m_overwrite : m_skip; }
    [[nodiscard]] QPushButton* pBtn() const { return m_previous; }
    [[nodiscard]] QPushButton* nBtn() const { return m_next; }
    [[nodiscard]] QToolButton* UpBtn() const { return m_up; }
    [[nodiscard]] QToolButton* DownBtn() const { return m_down; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }

protected:
    // Keeps the place however the window closes; a close by Escape is a
    // Cancel.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFieldNames(const QStringList& names);
    void UpdateNavigation();
    void HandleOKPress();

    std::unique_ptr<ListFieldMatch> m_match;
    int m_importType = 0;
    int m_rowHeight = 0;
    QListWidget* m_fields = nullptr;
    QListWidget* m_data = nullptr;
    QComboBox* m_targets = nullptr;
    QComboBox* m_encodings = nullptr;
    QCheckBox* m_sync = nullptr;
    QLabel* m_duplicateLabel = nullptr;
    QRadioButton* m_overwrite = nullptr;
    QRadioButton* m_skip = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    OKCancelCC* m_btns = nullptr;
};

#pragma once

#include <QWidget>

class FilePathContainer;
class QCheckBox;
class QLabel;
class QPushButton;

// The options of the list export for timekeepers: the folder that takes
// the list files (kExportFolder), the four lists, "No rates", "Prevent user
// changes" and "Include hidden listings". Every change is stored at once;
// the panel keeps no copy, so any host may show it. Updated tells the host
// of each change that may decide whether an export can run: a list ticked
// or unticked, a folder chosen, dropped or cleared.
class ListExportPrefsCC : public QWidget {
    Q_OBJECT

public:
    explicit ListExportPrefsCC(QWidget* parent = nullptr);

    // The captions: 0 "Lists to export:", 1 "Save to:".
    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] FilePathContainer* ExportFolder() const { return m_folder; }
    [[nodiscard]] QPushButton* ChooseBtn() const { return m_choose; }
    [[nodiscard]] QPushButton* NoneBtn() const { return m_none; }
    // 0 Clients, 1 Projects, 2 Billing categories, 3 Markups.
    [[nodiscard]] QCheckBox* ListExportCB(int index) const;
    [[nodiscard]] QCheckBox* NoRatesCB() const { return m_noRates; }
    [[nodiscard]] QCheckBox* PreventUserChangesCB() const { return m_lock; }
    [[nodiscard]] QCheckBox* IncludeHiddenChk() const { return m_hidden; }

    // Shows and stores the folder (empty: none), then tells the host.
    void HandleFolderChoice(const QString& folder);

signals:
    void Updated();

private:
    QLabel* m_listsLabel;
    QLabel* m_saveLabel;
    FilePathContainer* m_folder;
    QPushButton* m_none;
    QPushButton* m_choose;
    QList<QCheckBox*> m_lists;
    QCheckBox* m_noRates;
    QCheckBox* m_lock;
    QCheckBox* m_hidden;
};

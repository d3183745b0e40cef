#pragma once

#include <QWidget>

class FilePathContainer;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The options of the list import: the source (a folder of text list files,
// one QuickBooks IIF list file, or a folder of MYOB list files), its
// location, the lists to import and whether existing items are
// overwritten. Every change is stored at once (kListImportSourceKind,
// kListImportSource, kListImportClients..kListImportTimekeepers,
// kListImportKeepDuplicates); the panel keeps no copy. One location serves
// every source: a location that does not fit the source chosen (a folder,
// or for QuickBooks a file that is not a timer export) is emptied.
class ListImportPrefsCC : public QWidget {
    Q_OBJECT

public:
    // The sources, by their button.
    enum Source { kTextFiles = 0, kQuickBooksFile = 1, kMYOBFiles = 2 };

    explicit ListImportPrefsCC(QWidget* parent = nullptr);

    // The captions: 0 "Import lists from:", 1 "Import:".
    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] QRadioButton* ListImportTypeRB(int index) const;
    [[nodiscard]] FilePathContainer* ImportListFolderDisplay() const { return m_display; }
    [[nodiscard]] QPushButton* ListFolderBrowseBtn() const { return m_browse; }
    [[nodiscard]] QPushButton* ListFolderNoneBtn() const { return m_none; }
    // The lists: 0 Clients, 1 Projects, 2 Categories, 3 Markups (never
    // shown), 4 Employees (timekeepers, from every source).
    [[nodiscard]] QCheckBox* ImportListItemCB(int index) const;
    [[nodiscard]] QCheckBox* OverwriteDupesCB() const { return m_overwrite; }

    // Whether the location exists and fits the stored source: a file for
    // QuickBooks, a folder otherwise.
    [[nodiscard]] static bool LocationFits(const QString& location);

    // Takes a chosen, dropped or empty location: stores and shows it and
    // tells the host. A QuickBooks file that cannot be read, or that is a
    // timer export, is refused with a message and changes nothing.
    void HandleListImportFolderChoice(const QString& item);

signals:
    // A list was ticked or unticked, or a location was taken: whatever may
    // decide whether an import can run.
    void CheckBoxChanged();

private:
    void SetupImportFileDisplay();
    void HandleImportListSourceChange();
    [[nodiscard]] bool QBFileCheck(const QString& item) const;
    void ListFolderBrowseBtn_Action();

    QLabel* m_sourceLabel;
    QLabel* m_listsLabel;
    QButtonGroup* m_source;
    FilePathContainer* m_display;
    QPushButton* m_browse;
    QPushButton* m_none;
    QList<QCheckBox*> m_lists;
    QCheckBox* m_overwrite;
    bool m_inited = false;
};

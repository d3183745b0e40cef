#pragma once

#include "transfer/ExportPrefsClass.h"

#include <QString>

class FilePathContainer;
class QLabel;
class QPushButton;

// The options panel of the QuickBooks export: the QuickBooks timer list
// file, an IIF list export of QuickBooks whose text begins with
// "!TIMERHDR". The panel checks a chosen or dropped file, stores it
// (kQuickBooksTimerList) at once and tells its host of every file it sets:
// each registered notification's result becomes the file given (a path as
// a QString), or an invalid QVariant when the choice was cleared. The
// stored file is restored while the panel is made, before any host can
// listen; a host reads File() after embedding the panel.
class QBExportPrefsCC : public ExportPrefsClass {
    Q_OBJECT

public:
    explicit QBExportPrefsCC(QWidget* parent = nullptr);

    // The accepted timer list file; empty when there is none.
    [[nodiscard]] const QString& File() const { return m_file; }

    [[nodiscard]] QLabel* StaticText1() const { return m_label; }
    [[nodiscard]] FilePathContainer* fPath() const { return m_path; }
    [[nodiscard]] QPushButton* BrowseBtn() const { return m_browse; }
    [[nodiscard]] QPushButton* NoneBtn() const { return m_none; }

private:
    // Takes the file when it passes the quick timer-list test (an empty,
    // missing or folder item clears the choice), stores the given item and
    // notifies; a refused file changes nothing and notifies nobody.
    void SetFile(const QString& item);
    // Whether the file starts as a timer list; tells the user why not.
    bool CheckForTimerFile(const QString& item);

    QLabel* m_label;
    FilePathContainer* m_path;
    QPushButton* m_browse;
    QPushButton* m_none;
    QString m_file;
};

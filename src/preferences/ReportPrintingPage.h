#pragma once

#include "preferences/PrefsPage.h"

class FilePathContainer;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Page 12, "Report printing": the header and background choices of printed
// reports, the default report background PDF file, the options of the
// default layouts, and the author written into report PDF files.
class ReportPrintingPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ReportPrintingPage(QWidget* parent = nullptr);

    // Shows the stored background again (its file may have come or gone).
    void Fill() override;

    [[nodiscard]] QCheckBox* HeaderFirstPageCB() const { return m_headerFirst; }
    [[nodiscard]] FilePathContainer* RptBkgdPDFFile() const { return m_file; }
    [[nodiscard]] QPushButton* NoneBtn() const { return m_none; }
    [[nodiscard]] QPushButton* BrowseBtn() const { return m_browse; }
    [[nodiscard]] QCheckBox* BackgroundFirstPageCB() const { return m_backgroundFirst; }
    [[nodiscard]] QCheckBox* WrapNotesCB() const { return m_wrapNotes; }
    [[nodiscard]] QCheckBox* ProjectWordCB() const { return m_projectWord; }
    [[nodiscard]] QCheckBox* BusinessInfoChk() const { return m_businessInfo; }
    [[nodiscard]] QLineEdit* AuthorFld() const { return m_author; }

private:
    void showBackground();
    void setBackground(const QString& file);
    void browse();

    QCheckBox* m_headerFirst;
    FilePathContainer* m_file;
    QPushButton* m_none;
    QPushButton* m_browse;
    QCheckBox* m_backgroundFirst;
    QCheckBox* m_wrapNotes;
    QCheckBox* m_projectWord;
    QCheckBox* m_businessInfo;
    QLineEdit* m_author;
};

#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The options panel of the tab-delimited export: the heading line, the
// text encoding of this run, Mac or Windows line ends, the forms of numbers
// and dates, the label of the projects' custom field and the column order. It keeps no state: each
// control shows its setting when the panel opens and stores it the moment
// it changes, so its hosts register nothing and store nothing.
class TabDelimPrefsCC : public QWidget {
    Q_OBJECT

public:
    explicit TabDelimPrefsCC(QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* HeadingCheck() const { return m_heading; }
    [[nodiscard]] QComboBox* TextEncodePop() const { return m_encoding; }
    [[nodiscard]] QPushButton* CustBtn() const { return m_custom; }
    [[nodiscard]] QPushButton* ColumnOrderBtn() const { return m_order; }
    // The forms of numbers and dates (TabbedTextExporter::ValueForms), each
    // item showing an amount and a date as the file would hold them; its
    // caption, "Numbers and dates:", takes Alt+N.
    [[nodiscard]] QComboBox* FormsPop() const { return m_forms; }
    [[nodiscard]] QLabel* FormsCaption() const { return m_formsLabel; }
    // The captions: 1 "Platform:", 2 "Text encoding:".
    [[nodiscard]] QLabel* st(int index) const;
    // The line-end buttons: 0 Mac, 1 Windows.
    [[nodiscard]] QRadioButton* PlatformRB(int index) const;

protected:
    // Asks for the custom field's label; a cancelled prompt keeps the old one.
    void GetCustomLabel();
    // The LEDES export sets its own columns: says so instead of ordering them.
    void LedesColumnOrderWarn();

private:
    void ColumnOrderBtn_Action();

    QCheckBox* m_heading;
    QComboBox* m_encoding;
    QPushButton* m_custom;
    QPushButton* m_order;
    QLabel* m_platformLabel;
    QLabel* m_encodingLabel;
    QComboBox* m_forms;
    QLabel* m_formsLabel;
    QButtonGroup* m_platform;
};

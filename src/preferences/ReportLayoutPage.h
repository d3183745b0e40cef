#pragma once

#include "preferences/PrefsPage.h"

class GridCanvas;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// Page 11, "Report layout": the layout editor's grid size with a sample of
// the grid, whether it draws mover lines with a sample of a label and its
// field, the spacing between a report label and its field, and whether
// labels carry a colon.
class ReportLayoutPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ReportLayoutPage(QWidget* parent = nullptr);

    [[nodiscard]] QComboBox* GridSizePop() const { return m_gridSize; }
    [[nodiscard]] GridCanvas* GridSizeDisplay() const { return m_grid; }
    [[nodiscard]] QCheckBox* OmitMoverLinesCB() const { return m_omitMovers; }
    [[nodiscard]] QWidget* MoverLineCanvas() const { return m_movers; }
    [[nodiscard]] QLineEdit* LabelSpacingFld() const { return m_spacing; }
    [[nodiscard]] QToolButton* SpacingUp() const { return m_up; }
    [[nodiscard]] QToolButton* SpacingDown() const { return m_down; }
    [[nodiscard]] QCheckBox* OmitColonsCB() const { return m_omitColons; }

    // The spacing field's and the colon box's numbers in the window's
    // shared families of number fields and check boxes.
    static constexpr int kSpacingMember = 3;
    static constexpr int kOmitColonsMember = 2;

private:
    void showGridSize();
    void stepSpacing(bool up);

    QComboBox* m_gridSize;
    GridCanvas* m_grid;
    QCheckBox* m_omitMovers;
    QWidget* m_movers;
    QLineEdit* m_spacing;
    QToolButton* m_up;
    QToolButton* m_down;
    QCheckBox* m_omitColons;
};

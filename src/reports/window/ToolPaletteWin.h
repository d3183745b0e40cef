#pragma once

#include "core/PrefsIndex.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class Overlay;
class QCheckBox;
class QComboBox;
class QDrag;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class ReportWinController;
class ShowHelpBtn;
class Toolholder;

// The floating "Layout Tools" palette of a report window's layout editor:
// the strip of drawing tools dragged onto the page, and the inspector of
// the item the editor last passed to ShowProperties. One per report window
// (its ToolWin); built when shown and released when closed, never merely
// hidden. It opens at the place kept in the preferences, on a screen, and
// keeps its place when it closes.
class ToolPaletteWin : public QWidget {
    Q_OBJECT

public:
    // Builds the palette, hidden, at its kept place; records that the
    // palette is wanted with layout editing. The owner shows it.
    explicit ToolPaletteWin(ReportWinController* owner, QWidget* parent = nullptr);
    ~ToolPaletteWin() override;

    // The report window the palette serves; null once the palette closed.
    QPointer<ReportWinController> Owner;
    // The inspector's state (filled by the inspector).
    QPointer<Overlay> SelectedControl;
    bool Ignore = false;
    bool ObjectSelected = false;
    int CurrentTextSize = 0;
    int LineWidth = 0;
    // The numeric fields that can be typed into now, in Tab order.
    QList<QLineEdit*> FieldArr;

    // The window's place when it opens: a kept edge of 0 or less becomes
    // 100; a place on none of the screens (their available areas) moves to
    // 100, 100 from the first screen's top left.
    [[nodiscard]] static QPoint OpeningPlace(int left, int top, const QList<QRect>& screens);

    // --- Controls ----------------------------------------------------------------
    // The tool buttons: 5 the selection arrow, 0 horizontal line, 1 vertical
    // line, 2 rectangle, 3 filled rectangle, 4 text.
    [[nodiscard]] Toolholder* tool(int index) const { return m_tools.at(size_t(index)); }
    [[nodiscard]] QLineEdit* ef(int index) const { return m_ef.at(size_t(index)); }
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(size_t(index)); }
    [[nodiscard]] QCheckBox* StyleCB(int index) const { return m_style.at(size_t(index)); }
    [[nodiscard]] QRadioButton* rb(int index) const { return m_rb.at(size_t(index)); }
    [[nodiscard]] QWidget* ToolGrouper() const { return m_toolGrouper; }
    [[nodiscard]] QWidget* TextControlGrouper() const { return m_textGrouper; }
    [[nodiscard]] ShowHelpBtn* HelpButton1() const { return m_help; }
    [[nodiscard]] QComboBox* LineWidthPop() const { return m_lineWidthPop; }
    [[nodiscard]] QFrame* LineDisplay() const { return m_lineDisplay; }
    [[nodiscard]] QFrame* ColorRect() const { return m_colorRect; }
    [[nodiscard]] QFrame* TransparentCanv() const { return m_transparentCanv; }
    [[nodiscard]] QComboBox* FontPop() const { return m_fontPop; }
    [[nodiscard]] QComboBox* AlignPop() const { return m_alignPop; }
    [[nodiscard]] QCheckBox* TransparentCB() const { return m_transparentCB; }
    [[nodiscard]] QFrame* TextColorRect() const { return m_textColorRect; }

    // --- Tools ---------------------------------------------------------------------
    // Highlights the selection arrow alone.
    void SelectSelectTool();
    // The drag of a tool button: its tool name as the palette's drag data,
    // its picture under the pointer (the item lands where the picture's top
    // left corner is dropped).
    [[nodiscard]] QDrag* MakeToolDrag(Toolholder* button) const;
    // Runs a tool's drag until it is dropped or given up; null: the
    // system's drag. Tests drop through the scene in its place.
    std::function<void(QDrag& drag)> DragRunner;
    // A press on a tool button: its drag, then the arrow again.
    void ToolMouseDown(Toolholder* button);

    // The icons of the tool buttons, painted into a 20 x 20 picture.
    static void DrawArrowTool(QPainter& painter);
    static void DrawHLineTool(QPainter& painter);
    static void DrawVLineTool(QPainter& painter);
    static void DrawRectTool(QPainter& painter);
    static void DrawFilledRectTool(QPainter& painter);
    static void DrawTextTool(QPainter& painter, int width);

    // --- Inspector -------------------------------------------------------------------
    // The item of this overlay is inspected; null: none.
    void ShowProperties(Overlay* overlay);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolStrip();
    void buildObjectAttributes();
    void buildTextAttributes();
    void toolOpen(Toolholder* button);
    void toolPaint(Toolholder* button, QPainter* painter);

    std::array<Toolholder*, 6> m_tools{};
    std::array<QLineEdit*, 8> m_ef{};
    std::array<QLabel*, 16> m_st{};
    std::array<QCheckBox*, 3> m_style{};
    std::array<QRadioButton*, 2> m_rb{};
    QWidget* m_toolGrouper = nullptr;
    QWidget* m_objectGrouper = nullptr;
    QWidget* m_textGrouper = nullptr;
    ShowHelpBtn* m_help = nullptr;
    QComboBox* m_lineWidthPop = nullptr;
    QFrame* m_lineDisplay = nullptr;
    QFrame* m_colorRect = nullptr;
    QFrame* m_transparentCanv = nullptr;
    QComboBox* m_fontPop = nullptr;
    QComboBox* m_alignPop = nullptr;
    QCheckBox* m_transparentCB = nullptr;
    QFrame* m_textColorRect = nullptr;
    bool m_closed = false;
};

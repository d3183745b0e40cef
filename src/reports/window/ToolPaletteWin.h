#pragma once

#include "core/PrefsIndex.h"

#include <QColor>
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
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class ToolPaletteOwner;
class DrawRect;
class FontPopupMenu;
class LineCanvas;
class LineMenu;
class TextRect;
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
    explicit ToolPaletteWin(ToolPaletteOwner* owner, QWidget* parent = nullptr);
    ~ToolPaletteWin() override;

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
    [[nodiscard]] LineMenu* LineWidthPop() const { return m_lineWidthPop; }
    [[nodiscard]] LineCanvas* LineDisplay() const { return m_lineDisplay; }
    [[nodiscard]] QFrame* ColorRect() const { return m_colorRect; }
    [[nodiscard]] QFrame* TransparentCanv() const { return m_transparentCanv; }
    [[nodiscard]] FontPopupMenu* FontPop() const { return m_fontPop; }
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

    // --- Inspector (ToolPaletteWinInspector.cpp) ---------------------------------------
    // The item of this overlay is inspected; null: none. Loading the
    // controls never changes the item or the layout.
    void ShowProperties(Overlay* overlay);
    // The item shown: the overlay's item, looked up at every use; null.
    [[nodiscard]] DrawRect* ShownItem() const;
    // Writes the item's left, top, width and height into the first four
    // fields; nothing for null.
    void ShowControlPosition(DrawRect* item);
    // The fields that can be typed into now (enabled, shown, editable), in
    // index order; FindField answers a field's position there, -1 for none.
    void PopulateFldArray();
    [[nodiscard]] int FindField(int index) const;
    // A field's typed value applied to the item shown and recorded: 0-3 its
    // place and size, 4 the text size (4 to 60, else the field shows the
    // item's size again with a beep), 5-7 spacing and offsets. Nothing for
    // a field not changed since it was loaded.
    void CommitField(int index);

    // Shows and loads (true) or hides the text attributes.
    void ShowTextProperties(bool show);
    // Applies every text attribute shown to the text item shown and records
    // it. A size outside 4 to 60 in the size field is not applied: the field
    // shows the item's size again, with a beep.
    void SetTextProperties();
    [[nodiscard]] static bool AssureTextSize(int size);

    // The colour of the mode ("Line" or "Fill") applied to the item shown,
    // which is recorded; a line's line colour is its fill colour too.
    void SetItemColor(const QColor& color);
    // The palette's LineWidth applied to the item shown (a line's
    // thickness) and recorded.
    void SetItemLineWidth();
    // The "Transparent" box's access for the item (null allowed).
    void SetTransparentAccess(DrawRect* item);
    // Enables or disables the swatch, its label and the Line/Fill buttons.
    void SetTransparentTextControls(bool available);
    // Shows or hides the no-fill marker over the swatch.
    void ShowTransparencyCheck();

    // The swatches' colours.
    [[nodiscard]] static QColor SwatchColor(const QFrame* swatch);
    static void SetSwatchColor(QFrame* swatch, const QColor& color);

    // Presses on the inspector's controls (the event filter calls them; tests
    // may too).
    void ColorRectMouseDown();
    void TextColorRectMouseDown();

    // Asks a colour from a starting colour with a prompt; an invalid colour
    // means cancelled. Defaults to the system's colour dialog.
    std::function<QColor(const QColor& initial, const QString& prompt)> ColorPicker;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolStrip();
    void buildObjectAttributes();
    void buildTextAttributes();
    void toolOpen(Toolholder* button);
    void toolPaint(Toolholder* button, QPainter* painter);
    void connectInspector();
    // Refreshes the item shown and has the window record it (one undo step).
    void recordItem(DrawRect* item);
    [[nodiscard]] TextRect* shownText() const;
    [[nodiscard]] int fieldIndex(const QObject* watched) const;
    bool fieldKey(int index, QKeyEvent* event);
    void lineWidthChanged();
    void transparentToggled();
    void colourModeChanged();
    // The window the palette serves; null once the palette closed or the
    // window went.
    [[nodiscard]] ToolPaletteOwner* owner() const;

    ToolPaletteOwner* m_owner = nullptr;
    QPointer<QObject> m_ownerContext;
    std::array<Toolholder*, 6> m_tools{};
    std::array<QLineEdit*, 8> m_ef{};
    std::array<QLabel*, 16> m_st{};
    std::array<QCheckBox*, 3> m_style{};
    std::array<QRadioButton*, 2> m_rb{};
    QWidget* m_toolGrouper = nullptr;
    QWidget* m_objectGrouper = nullptr;
    QWidget* m_textGrouper = nullptr;
    ShowHelpBtn* m_help = nullptr;
    LineMenu* m_lineWidthPop = nullptr;
    LineCanvas* m_lineDisplay = nullptr;
    QFrame* m_colorRect = nullptr;
    QFrame* m_transparentCanv = nullptr;
    FontPopupMenu* m_fontPop = nullptr;
    QComboBox* m_alignPop = nullptr;
    QCheckBox* m_transparentCB = nullptr;
    QFrame* m_textColorRect = nullptr;
    bool m_closed = false;
};

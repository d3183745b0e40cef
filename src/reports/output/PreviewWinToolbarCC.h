#pragma once

#include <QWidget>

class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The preview's toolbar: Edit Layout, Print and Save buttons, the page
// navigator ("Page:" < Prev, Next >, the page field, "of" the total, Go)
// and the zoom pop-up.
// It keeps no state and knows nothing of the document: each button raises
// its signal to the report window, which owns the pages and sets the page
// field, the total and the buttons' states. Its own logic is the page field's
// key filter, the Go button's state and tip, and focus.
class PreviewWinToolbarCC : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWinToolbarCC(QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* PageEF() const { return m_pageEF; }
    [[nodiscard]] QPushButton* ViewBtn() const { return m_viewBtn; }
    [[nodiscard]] QPushButton* NextBtn() const { return m_nextBtn; }
    [[nodiscard]] QPushButton* PrevBtn() const { return m_prevBtn; }
    [[nodiscard]] QPushButton* EditLayoutBtn() const { return m_editLayoutBtn; }
    [[nodiscard]] QPushButton* PrintBtn() const { return m_printBtn; }
    [[nodiscard]] QPushButton* SaveBtn() const { return m_saveBtn; }
    [[nodiscard]] QLabel* TotalPagesST() const { return m_totalPagesST; }
    // Shows the page count (text, with tip) and keeps it and the page field
    // wide enough for it whole, however many pages a report has and however
    // narrow the window.
    void ShowPageCount(const QString& text, const QString& tip);
    [[nodiscard]] QComboBox* ZoomPM() const { return m_zoomPM; }
    // The labels "Page:" (0) and "of" (1); null for any other index.
    [[nodiscard]] QLabel* st(int index) const;

    // Puts the text into the page field (Go follows it).
    void ShowPage(const QString& text);

    // The zoom pop-up's choices: "Fit Page" (kZoomFitPage), "Fit Width"
    // (kZoomFitWidth) and each percentage given.
    static constexpr int kZoomFitPage = 0;
    static constexpr int kZoomFitWidth = -1;
    void SetZoomChoices(const QList<int>& percents);
    // Shows the zoom (a percentage or one of the fits) in the pop-up,
    // raising nothing.
    void ShowZoom(int zoom);

    // What the page field does with a key.
    enum class KeyAction {
        Take,    // the field takes it
        View,    // ViewBtnPush is raised, the key is swallowed
        Beep,    // the system beep, the key is swallowed
    };
    [[nodiscard]] static KeyAction PageKeyAction(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // Whether the page field keeps a key that could be a shortcut: keys
    // without Ctrl, and copy, cut, paste, select all, undo and redo. Every
    // other Ctrl key is the window's, whatever the field would do with it.
    [[nodiscard]] static bool FieldKeepsShortcut(const QKeyEvent& key);

signals:
    void EditLayoutBtnPush();
    void NextBtnPush();
    void Open();
    void PrevBtnPush();
    void PrintBtnPush();
    void SaveBtnPush();
    void ViewBtnPush();
    // The user chose a zoom in the pop-up (a percentage or one of the fits).
    void ZoomChosen(int zoom);
    // The strip needs this width to show each of its controls whole, side
    // by side: it grows with the digits of the page count.
    void WidthNeeded(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPushButton* makeButton(const QString& caption, const QString& tip, int minimumWidth);
    void pageTextChanged(const QString& text);
    bool pageKeyDown(QKeyEvent* key);

    QLineEdit* m_pageEF;
    QPushButton* m_viewBtn;
    QPushButton* m_nextBtn;
    QPushButton* m_prevBtn;
    QPushButton* m_editLayoutBtn;
    QPushButton* m_printBtn;
    QPushButton* m_saveBtn;
    QLabel* m_totalPagesST;
    QComboBox* m_zoomPM;
    QLabel* m_st[2];
    bool m_opened = false;
};

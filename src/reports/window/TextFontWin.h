#pragma once

#include "core/PrefsIndex.h"
#include "reports/window/TextFontChoice.h"
#include "ui/ModalTypeWindow.h"

#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class OKCancelCC;
class QComboBox;
class QLabel;

// The "Font" dialog: a pop-up of the installed fonts beside one of text
// sizes, opened on a font name and a size (TextFontChoice holds its rules).
// OK answers the chosen font and size; Cancel, Escape and a close request
// answer nothing. The dialog opens where the last one closed (ShortPrefs 40
// and 41).
class TextFontWin : public ModalTypeWindow {
    Q_OBJECT

public:
    using Answer = TextFontChoice::Answer;

    // The dialog's left and top as last closed; 0 until first stored.
    static constexpr Prefs::ShortPref kLeftPref = Prefs::kFontWinLeft;
    static constexpr Prefs::ShortPref kTopPref = Prefs::kFontWinTop;

    explicit TextFontWin(QWidget* parent = nullptr);
    ~TextFontWin() override;

    // The open dialog, or a new one (over parent) when none is open.
    static TextFontWin* Shared(QWidget* parent);

    // Shows the shared dialog window-modal over parent on font and size and
    // hands the answer (none after Cancel) to onAnswer once it has closed.
    // The dialog deletes itself afterwards. Returns the dialog (open).
    static TextFontWin* Ask(QWidget* parent, const QString& font, int size,
                            std::function<void(std::optional<Answer>)> onAnswer);
    // The same, waiting for the answer: for a chooser that must answer at
    // once (the list manager's installed font chooser), never for logic.
    static std::optional<Answer> Run(QWidget* parent, const QString& font, int size);

    // Fills the pop-ups for font and size and chooses the starting rows;
    // the answer is none until OK is pressed.
    void Prepare(const QString& font, int size);

    // The answer OK left, or none.
    [[nodiscard]] const std::optional<Answer>& Result() const { return m_result; }
    [[nodiscard]] const TextFontChoice& Choice() const { return *m_choice; }

    // Labels 0 "Font:" and 1 "Size:", pop-ups 0 fonts and 1 sizes, the
    // OK and Cancel bar.
    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] QComboBox* pm(int index) const;
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }

    // Where the dialog opens for a stored left and top: left 100 when the
    // stored left is 0 or less, top 60 when the stored top is below 40.
    [[nodiscard]] static QPoint OpeningPlace(int left, int top);

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pmChange();
    void okPress();

    QLabel* m_labels[2];
    QComboBox* m_menus[2];
    OKCancelCC* m_btns;
    std::unique_ptr<TextFontChoice> m_choice;
    std::optional<Answer> m_result;
    bool m_loading = false;
    bool m_placed = false;
};

#pragma once

#include <QToolButton>

// The small button that owners place beside a text field to open the
// "Check Spelling" window from its clicked signal. It shows the
// "spellcheck.png" picture of the resources folder (a drawn stand-in when
// the picture is missing).
class SpellCheckIconBB : public QToolButton {
    Q_OBJECT

public:
    explicit SpellCheckIconBB(QWidget* parent = nullptr);

    // The button's picture, read on first use and kept.
    [[nodiscard]] static QPixmap spellcheck();

signals:
    // The button opened (first shown), after its icon was set.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_opened = false;
};

#pragma once

#include <QWidget>

// A drawn panel with a bold heading and a text below it.
class infoCanvas : public QWidget {
    Q_OBJECT

public:
    explicit infoCanvas(QWidget* parent = nullptr);

    // Stores both texts and redraws the panel.
    void Update(const QString& heading, const QString& text);
    [[nodiscard]] const QString& getHeading() const { return m_heading; }
    [[nodiscard]] const QString& getText() const { return m_text; }

    // Where the text's first baseline falls: below the wrapped heading by
    // twice the ascent.
    [[nodiscard]] int TextBaseline() const;

    // The height the panel needs to show the heading and the text whole at
    // the given width.
    [[nodiscard]] int NeededHeight(const QString& heading, const QString& text, int panelWidth) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont panelFont(bool bold) const;
    // Where the text's first baseline falls below the heading wrapped at wrap.
    [[nodiscard]] int baselineBelow(const QString& heading, int wrap) const;
    [[nodiscard]] int wrapWidth() const { return std::max(width() - 6, 1); }

    QString m_heading;
    QString m_text;
};

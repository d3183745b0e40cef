#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The decisions of the font and size chooser, apart from its window: the
// rows of its two pop-ups, the rows chosen at the start, when OK may be
// pressed and what it answers.
//
// "System" (any letter case, or an empty name) stands for the system's
// font family, and a choice of that family answers "System" again, so a
// setting that follows the system keeps doing so. A font or size the lists
// lack is added to them and chosen, so the dialog always opens on what it
// was given. A size of 0 (or less) reads as 13.
class TextFontChoice {
public:
    // The sizes offered, in this order.
    static constexpr const char* kSizeList = "9,10,11,12,13,14,15,16,18,20";
    // The name that stands for the system's font.
    static constexpr const char* kSystemName = "System";

    struct Answer {
        QString font;
        int size = 0;
        // The size in decimal digits.
        [[nodiscard]] QString SizeText() const { return QString::number(size); }
        bool operator==(const Answer&) const = default;
    };

    // installed: the installed font families in the system's order;
    // systemFamily: the family "System" stands for.
    TextFontChoice(const QString& font, int size, const QStringList& installed, const QString& systemFamily);

    // The font the dialog opened on, with the installed name's letter case
    // when it is installed, and the size (13 for 0).
    [[nodiscard]] const QString& OrigFont() const { return m_origFont; }
    [[nodiscard]] int OrigSize() const { return m_origSize; }

    // The pop-ups' rows and the rows chosen at the start.
    [[nodiscard]] const QStringList& Fonts() const { return m_fonts; }
    [[nodiscard]] const QList<int>& Sizes() const { return m_sizes; }
    [[nodiscard]] int FontRow() const { return m_fontRow; }
    [[nodiscard]] int SizeRow() const { return m_sizeRow; }

    // OK is enabled when a font and a size are chosen and either differs
    // from the starting one (fonts compared without regard to case).
    [[nodiscard]] bool OKEnabled(int fontRow, int sizeRow) const;
    // What OK answers for these rows; none while OK is disabled.
    [[nodiscard]] std::optional<Answer> AnswerFor(int fontRow, int sizeRow) const;

private:
    QString m_systemFamily;
    QString m_origFont;
    int m_origSize = 0;
    QStringList m_fonts;
    QList<int> m_sizes;
    int m_fontRow = -1;
    int m_sizeRow = -1;
};

#include "reports/window/TextFontChoice.h"

#include "core/Trail.h"

namespace {

bool textFontSameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

TextFontChoice::TextFontChoice(const QString& font, int size, const QStringList& installed,
                               const QString& systemFamily)
    : m_systemFamily(systemFamily)
{
    Trail("TextFontWin.Setup", [&] {
        m_origFont = (font.isEmpty() || textFontSameName(font, QLatin1String(kSystemName))) ? systemFamily : font;
        m_origSize = size > 0 ? size : 13;

        for (const QString& family : installed) {
            if (family.isEmpty())
                continue;
            m_fonts.append(family);
            // The last installed name that matches wins, with its own case.
            if (textFontSameName(family, m_origFont))
                m_fontRow = int(m_fonts.size()) - 1;
        }
        if (m_fontRow >= 0) {
            m_origFont = m_fonts.at(m_fontRow);
        } else if (!m_origFont.isEmpty()) {
            // Not installed: listed where it sorts, so it can be kept.
            int at = 0;
            while (at < m_fonts.size() && QString::compare(m_fonts.at(at), m_origFont, Qt::CaseInsensitive) < 0)
                ++at;
            m_fonts.insert(at, m_origFont);
            m_fontRow = at;
        }

        for (const QString& text : QString::fromLatin1(kSizeList).split(QLatin1Char(',')))
            m_sizes.append(text.toInt());
        m_sizeRow = int(m_sizes.indexOf(m_origSize));
        if (m_sizeRow < 0) {
            int at = 0;
            while (at < m_sizes.size() && m_sizes.at(at) < m_origSize)
                ++at;
            m_sizes.insert(at, m_origSize);
            m_sizeRow = at;
        }
    });
}

bool TextFontChoice::OKEnabled(int fontRow, int sizeRow) const
{
    if (fontRow < 0 || fontRow >= m_fonts.size() || sizeRow < 0 || sizeRow >= m_sizes.size())
        return false;
    return m_sizes.at(sizeRow) != m_origSize || !textFontSameName(m_fonts.at(fontRow), m_origFont);
}

std::optional<TextFontChoice::Answer> TextFontChoice::AnswerFor(int fontRow, int sizeRow) const
{
    if (!OKEnabled(fontRow, sizeRow))
        return std::nullopt;
    const QString& font = m_fonts.at(fontRow);
    return Answer{textFontSameName(font, m_systemFamily) ? QString::fromLatin1(kSystemName) : font,
                  m_sizes.at(sizeRow)};
}

#include "ui/FontAndSizeCC.h"

#include "core/Trail.h"
#include "ui/SizePopupMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>

FontAndSizeCC::FontAndSizeCC(QWidget* parent) : QWidget(parent)
{
    m_font = new QComboBox(this);
    m_font->setMinimumWidth(177);
    m_size = new SizePopupMenu(this);
    m_size->setMinimumWidth(53);
    setTabOrder(m_font, m_size);
    // The font pop-up takes the width; the size pop-up keeps to the right.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 14, 20, 10);
    row->setSpacing(12);
    row->addWidget(m_font, 1);
    row->addWidget(m_size);
    connect(m_font, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_loading || index < 0)
            return;
        TrailHandler("FontAndSizeCC.FontMenu.Change", [&] { emit FontChange(m_font->currentText()); });
    });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_loading || index < 0)
            return;
        emit SizeChange(m_size->currentText());
    });
}

QString FontAndSizeCC::SystemFontName()
{
    return QApplication::font().family();
}

void FontAndSizeCC::init(const QString& fontName, int size, const QString& sizeList)
{
    Trail("FontAndSizeCC.init", [&] {
        const QString wanted = (fontName.isEmpty() || fontName.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
            ? SystemFontName()
            : fontName;
        m_loading = true;
        m_font->clear();
        int fontRow = 0;
        for (const QString& family : QFontDatabase::families()) {
            if (family.isEmpty())
                continue;
            m_font->addItem(family);
            if (family.compare(wanted, Qt::CaseInsensitive) == 0)
                fontRow = m_font->count() - 1;
        }
        if (m_font->count() > 0 && m_font->findText(wanted, Qt::MatchFixedString) < 0
            && wanted.compare(SystemFontName(), Qt::CaseInsensitive) == 0) {
            // The application's own font is always offered.
            m_font->insertItem(0, wanted);
            fontRow = 0;
        }
        // Filling the font list is loading, not a choice: no FontChange.
        m_font->setCurrentIndex(m_font->count() > 0 ? fontRow : -1);
        // The rows coming and going while the size menu fills are not
        // choices either; the size it ends on is reported once, as a choice.
        m_size->init(size == 0 ? 13 : size, sizeList);
        m_loading = false;
        if (m_size->currentIndex() >= 0)
            emit SizeChange(m_size->currentText());
    });
}

#pragma once

#include "ui/SizePopupMenu.h"

#include <QString>
#include <QWidget>

class QComboBox;

// A font pop-up beside a size pop-up; each change of either is reported.
class FontAndSizeCC : public QWidget {
    Q_OBJECT

public:
    explicit FontAndSizeCC(QWidget* parent = nullptr);

    // Lists the installed fonts with fontName chosen ("System" or empty
    // reads as the application's own font; an unknown name chooses the
    // first row) and the comma-separated sizes of sizeList (the size
    // menu's default list when empty) with size chosen (13 for 0; the first
    // row when the size is not listed). Reports the chosen size once.
    void init(const QString& fontName, int size, const QString& sizeList);

    [[nodiscard]] QComboBox* FontMenu() const { return m_font; }
    [[nodiscard]] SizePopupMenu* SizeMenu() const { return m_size; }
    // The font name that "System" and an empty name stand for.
    [[nodiscard]] static QString SystemFontName();

signals:
    void FontChange(const QString& fontName);
    void SizeChange(const QString& sizeText);

private:
    QComboBox* m_font;
    SizePopupMenu* m_size;
    bool m_loading = false;
};

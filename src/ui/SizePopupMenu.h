#pragma once

#include <QComboBox>

// A pop-up of font sizes from a comma-separated list (or the default list)
// with the given size chosen. Choices reach the owner as currentIndexChanged.
class SizePopupMenu : public QComboBox {
    Q_OBJECT

public:
    // The list used when none is given.
    static constexpr const char* kDefaultSizes = "7,8,9,10,11,12,13,14,16,18,24,36,48,72";

    explicit SizePopupMenu(QWidget* parent = nullptr);

    // Fills the rows from sizes (empty: the default list) and chooses the
    // last row equal to size, or row 0 when none is.
    void init(int size, const QString& sizes);

    // Chooses the first row showing size; no such row keeps the choice.
    void SetSize(int size);

    // The size given to the last init.
    int DefaultSize = 0;
};

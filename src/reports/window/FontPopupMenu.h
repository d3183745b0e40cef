#pragma once

#include <QComboBox>
#include <QStringList>

// A pop-up of the installed font families, one row a family in the order
// the system lists them. Used by the tool palette, the report font dialog
// and the font-and-size panel.
//
// Selecting a row from code raises currentIndexChanged like a user's
// choice: an owner that must not react while it fills or sets the pop-up
// guards its own handler.
class FontPopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit FontPopupMenu(QWidget* parent = nullptr);

    // Refills the rows from the installed families and selects the named
    // font (see Fill). The flag has no effect.
    void init(const QString& font, bool flag = true);
    // Refills the rows from the given families, skipping empty names, and
    // selects the last row whose name equals the font looked for (letter
    // case aside), else the first row. "System", an empty name and the
    // other names report fonts stand in for are looked for as the family
    // the page draws them with.
    void Fill(const QString& font, const QStringList& families);
    // Selects the first row whose name equals the font (letter case aside);
    // without such a row the selection stays. The name is used as given.
    void SetFont(const QString& font);

signals:
    // A press on the pop-up, before it opens.
    void MouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

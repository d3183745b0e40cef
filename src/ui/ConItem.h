#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>

class HCMenu;

// One item of a contextual menu (HCMenu): its text and look, whether it can
// be chosen, and an optional submenu. The text "-" makes a separator line.
class ConItem {
public:
    ConItem();
    explicit ConItem(const QString& text);

    QString Text;
    QString Font;            // font name; empty or "system" keeps the menu's
    QString Style;           // "bold", "italic", "underline" searched in it
    QString Mark;            // the mark drawn when Checked
    QColor FontColor;        // the system's text colour adds nothing
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    bool IconEnabled = true;
    bool Hierarchical = false; // with HierMenu: the item opens a submenu
    std::shared_ptr<HCMenu> HierMenu;
    int IndentLevel = 0;         // each level sets the text in by four spaces
    QVariant UserData;
};

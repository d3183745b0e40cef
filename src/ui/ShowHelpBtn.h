#pragma once

#include "ui/HelpButton.h"

// The same button, opening the help page HelpID at AnchorName.
class ShowHelpBtn : public HelpButton {
    Q_OBJECT

public:
    explicit ShowHelpBtn(QWidget* parent = nullptr);

    QString AnchorName;
    // A further help reference, passed on unchanged.
    QString WinHelp;

protected:
    void Action() override;
};

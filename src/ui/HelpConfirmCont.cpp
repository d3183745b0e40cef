#include "ui/HelpConfirmCont.h"

#include <QPushButton>

namespace {
// The help button's top is 8 in the 40-pixel design height.
constexpr int kHelpFromBottom = HelpConfirmCont::kDesignHeight - 8;
} // namespace

HelpConfirmCont::HelpConfirmCont(QWidget* parent) : OKCancelCC(parent)
{
    resize(kDesignWidth, kDesignHeight);
    OKBtn()->setText(tr("&Yes"));
    CancelBtn()->setText(tr("&No"));
    EnableOKBtn(true);
    m_help = new ShowHelpBtn(this);
    m_help->move(20, 8);
    placeButtons();
}

void HelpConfirmCont::placeButtons()
{
    OKCancelCC::placeButtons();
    if (m_help)
        m_help->move(m_help->x(), height() - kHelpFromBottom);
}

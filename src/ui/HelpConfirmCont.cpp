#include "ui/HelpConfirmCont.h"

#include <QHBoxLayout>
#include <QPushButton>

HelpConfirmCont::HelpConfirmCont(QWidget* parent) : OKCancelCC(parent)
{
    OKBtn()->setText(tr("&Yes"));
    CancelBtn()->setText(tr("&No"));
    EnableOKBtn(true);
    m_help = new ShowHelpBtn(this);
    // Help at the left end; the stretch keeps Yes and No at the right end.
    ButtonRow()->insertWidget(0, m_help, 0, Qt::AlignVCenter);
}

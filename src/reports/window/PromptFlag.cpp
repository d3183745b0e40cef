#include "reports/window/PromptFlag.h"

PromptFlag& PromptFlag::operator=(bool on)
{
    if (on == m_on)
        return *this;
    m_on = on;
    if (m_changed)
        m_changed(on);
    return *this;
}

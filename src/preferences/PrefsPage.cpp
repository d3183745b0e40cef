#include "preferences/PrefsPage.h"

PrefsPage::PrefsPage(int number, QString title, QWidget* parent)
    : QWidget(parent), m_number(number), m_title(std::move(title))
{
}

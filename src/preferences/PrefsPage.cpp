#include "preferences/PrefsPage.h"

#include "preferences/PrefsPageFactory.h"

PrefsPage::PrefsPage(int number, QString title, QWidget* parent)
    : QWidget(parent), m_number(number), m_title(std::move(title))
{
}

PrefsPage::PrefsPage(int number, QWidget* parent) : PrefsPage(number, PrefsPageTitle(number), parent) {}

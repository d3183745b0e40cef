#include "preferences/ChartColorsPage.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QLabel>
#include <QVBoxLayout>

ChartColorsPage::ChartColorsPage(QWidget* parent)
    : PrefsPage(13, parent), m_colors(new cColorList(this))
{
    m_colors->setObjectName(QStringLiteral("AnalysisColors"));
    m_colors->setMinimumSize(168, 287);
    auto* hint = new QLabel(QStringLiteral("Double-click to change colors for analysis charts"), this);
    hint->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(hint);
    column->addWidget(m_colors);
    column->addStretch(1);

    initAnalysisColors();
    connect(m_colors, &cColorList::SaveColor, this, [](int row, const QColor& color) {
        TrailHandler("PreferencesWin.AnalysisColors.SaveColor", [&] {
            if (row >= 0 && row < Prefs::kChartColorCount)
                Prefs::Store(Prefs::ChartColor(row), Utilities::ColorToNum(color));
        });
    });
    connect(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed, this, [this](Prefs::Array array, int index) {
        const int row = index - Prefs::kFirstChartColor.index;
        if (array == Prefs::Array::Double && row >= 0 && row < Prefs::kChartColorCount)
            initAnalysisColors();
    });
}

void ChartColorsPage::Fill()
{
    Trail("PreferencesWin.InitAnalysisColors", [&] { initAnalysisColors(); });
}

void ChartColorsPage::initAnalysisColors()
{
    const QList<QColor> colors = ChartColors::Load();
    if (colors != m_colors->colArr())
        m_colors->init(colors);
}

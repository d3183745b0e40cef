#pragma once

#include "preferences/PrefsPage.h"
#include "ui/cColorList.h"

// Page 13, "Analysis chart colors": the fifteen colours the analysis charts
// draw their series in, as swatches the user double-clicks to change.
class ChartColorsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ChartColorsPage(QWidget* parent = nullptr);

    // Shows the stored colours again.
    void Fill() override;

    [[nodiscard]] cColorList* AnalysisColors() const { return m_colors; }
    // How a colour is asked for (the colour dialog unless replaced).
    void SetColorPicker(cColorList::ColorPicker picker) { m_colors->SetColorPicker(std::move(picker)); }

private:
    void initAnalysisColors();

    cColorList* m_colors;
};

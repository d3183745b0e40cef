#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

// A page setup as the preferences keep it: paper size, orientation and
// margins as one line of text.
namespace PageSetupText {

[[nodiscard]] QString FromLayout(const QPageLayout& layout);
// The paper of the user's locale: Letter where the locale measures in US
// units and under the C locale, A4 elsewhere.
[[nodiscard]] QPageSize::PageSizeId LocalePaper();
// The layout the text describes; false (and the layout left alone) for a
// text this program did not write.
bool ToLayout(const QString& text, QPageLayout& layout);
// The page a report prints on for the text: its paper and orientation
// without margins, or the locale's paper upright for a text that describes
// no page.
[[nodiscard]] QPageLayout PrintedPage(const QString& text);

} // namespace PageSetupText

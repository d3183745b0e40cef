#pragma once

#include "preferences/PrefsPage.h"

class ListExportPrefsCC;

// "Exporting lists": the options of the list files written for the
// timekeepers, shown by the list-export panel, built once with the page.
// Its boxes follow their settings wherever they change: "No rates" and
// "Prevent user changes" are also on the admin tools page.
class ExportListsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ExportListsPage(QWidget* parent = nullptr);

    [[nodiscard]] ListExportPrefsCC* listXportPanel() const { return m_panel; }

    // Shows the export folder again: it may have been mounted or moved
    // since. Stores nothing.
    void Fill() override;

private:
    ListExportPrefsCC* m_panel;
};

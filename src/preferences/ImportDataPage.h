#pragma once

#include "preferences/PrefsPage.h"

class QCheckBox;
class SelfAdjustingCheckBox;

// "Importing data": what happens around a merge import of the timekeepers'
// data files. Five bound check boxes, each storing its setting at once.
class ImportDataPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ImportDataPage(QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* ImportOnLaunchChk() const { return m_onLaunch; }
    [[nodiscard]] SelfAdjustingCheckBox* TrashCheck() const { return m_trash; }
    [[nodiscard]] QCheckBox* ImmediateExportCB() const { return m_export; }
    [[nodiscard]] QCheckBox* SkipDuplicatesCB() const { return m_skip; }
    [[nodiscard]] QCheckBox* ShowLogChk() const { return m_log; }

private:
    QCheckBox* m_onLaunch;
    SelfAdjustingCheckBox* m_trash;
    QCheckBox* m_export;
    QCheckBox* m_skip;
    QCheckBox* m_log;
};

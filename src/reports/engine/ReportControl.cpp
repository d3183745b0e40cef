#include "reports/engine/ReportControl.h"

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSettings.h"

ReportControl::ReportControl(double reportID) : ReportID(reportID)
{
    InitializeArrays();
}

ReportControl::~ReportControl() = default;

void ReportControl::InitializeArrays()
{
    GridSpecs = std::make_shared<MDArray>(0, kGridColumns);
    FldSpecs = std::make_shared<MDArray>(0, kFldColumns);
    DrawItemSpecs = std::make_shared<MDArray>(0, kDrawColumns);
}

QString ReportControl::GetColumnsAllowed() const
{
    return ColumnsAllowed;
}

QString ReportControl::GetFieldsAllowed() const
{
    return FieldsAllowed;
}

std::shared_ptr<MDArray> ReportControl::GetDrawItemSpecs() const
{
    return DrawItemSpecs;
}

void ReportControl::SetDrawItemSpecs(std::shared_ptr<MDArray> table)
{
    DrawItemSpecs = std::move(table);
}

std::shared_ptr<MDArray> ReportControl::GetFldSpecs() const
{
    return FldSpecs;
}

void ReportControl::SetFldSpecs(std::shared_ptr<MDArray> table)
{
    FldSpecs = std::move(table);
}

std::shared_ptr<MDArray> ReportControl::GetGridSpecs() const
{
    return GridSpecs;
}

void ReportControl::SetGridSpecs(std::shared_ptr<MDArray> table)
{
    GridSpecs = std::move(table);
}

int ReportControl::GetHeaderHeight() const
{
    return HeaderHeight;
}

void ReportControl::SetHeaderHeight(int height)
{
    HeaderHeight = height;
}

int ReportControl::GetFooterHeight() const
{
    return FooterHeight;
}

void ReportControl::SetFooterHeight(int height)
{
    FooterHeight = height;
}

QString ReportControl::Title() const
{
    return ReportTitle;
}

void ReportControl::Title(const QString& value)
{
    ReportTitle = value;
}

bool ReportControl::GetRightAligned(int) const
{
    return false;
}

bool ReportControl::GetShowTotals(int) const
{
    return false;
}

void ReportControl::AddInvoiceFields() {}

void ReportControl::SaveSettings() {}

bool ReportControl::RestoreSettings()
{
    return false;
}

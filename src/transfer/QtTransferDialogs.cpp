#include "transfer/QtTransferDialogs.h"

#include "transfer/DataExportOptionsDlg.h"
#include "transfer/ListExportOptionsDlg.h"
#include "transfer/ListImportOptionsDlg.h"

bool QtTransferDialogs::DataExportOptions() { return DataExportOptionsDlg::init(); }

bool QtTransferDialogs::ListExportOptions() { return ListExportOptionsDlg::init(); }

bool QtTransferDialogs::ListImportOptions() { return ListImportOptionsDlg::init(); }

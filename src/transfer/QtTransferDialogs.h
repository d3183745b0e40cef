#pragma once

#include "transfer/TransferDialogs.h"

// The transfer option dialogs as Qt dialogs, shown modally.
class QtTransferDialogs final : public TransferDialogs {
public:
    bool DataExportOptions() override;
    bool ListExportOptions() override;
    bool ListImportOptions() override;
};

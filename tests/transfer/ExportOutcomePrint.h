#pragma once

#include "transfer/ExportOutcome.h"

#include <ostream>

// How a failed expectation shows an export's outcome: "Written(3)", "Stopped", "Failed", "WriteFailed".
inline void PrintTo(const ExportOutcome& outcome, std::ostream* out)
{
    switch (outcome.result) {
    case ExportOutcome::Result::Written:
        *out << "Written(" << outcome.entries << ')';
        return;
    case ExportOutcome::Result::Stopped:
        *out << "Stopped";
        return;
    case ExportOutcome::Result::Failed:
        *out << "Failed";
        return;
    case ExportOutcome::Result::WriteFailed:
        *out << "WriteFailed";
        return;
    }
}

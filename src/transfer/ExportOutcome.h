#pragma once

// What one run of an exporter came to, shared by every export format. Only
// a written run has put bytes on the device and marked entries: a stop or a
// failure leaves the chosen file as it was and no entry marked, so the
// caller throws the file away and shows no summary.
struct ExportOutcome {
    enum class Result {
        Written, // the file's text went to the device and its entries are marked
        Stopped, // the user stopped the export (a code page, the list file's chooser)
        Failed,  // a failure the exporter has told the user about
        WriteFailed, // the device refused the file's bytes: the caller, who
                     // knows the file, tells it with the device's cause
    };

    Result result = Result::Failed;
    // The entries written and marked; 0 unless written.
    int entries = 0;

    // A run that wrote its file; entries may be 0 when none were new.
    [[nodiscard]] static constexpr ExportOutcome Written(int entries) { return {Result::Written, entries}; }
    [[nodiscard]] static constexpr ExportOutcome Stopped() { return {Result::Stopped, 0}; }
    [[nodiscard]] static constexpr ExportOutcome Failed() { return {Result::Failed, 0}; }
    [[nodiscard]] static constexpr ExportOutcome WriteFailed() { return {Result::WriteFailed, 0}; }

    [[nodiscard]] constexpr bool IsWritten() const { return result == Result::Written; }
    // A written run with at least one entry: the only one whose file takes
    // the chosen file's place.
    [[nodiscard]] constexpr bool WroteEntries() const { return IsWritten() && entries > 0; }

    friend constexpr bool operator==(const ExportOutcome&, const ExportOutcome&) = default;
};

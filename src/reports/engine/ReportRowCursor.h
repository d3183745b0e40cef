#pragma once

#include "reports/engine/ReportRow.h"

#include <functional>
#include <memory>

class OBDataBase;
class ReportRowSource;

// One rendering's reader of a group's streamed rest. On its first read it
// opens a read-only connection of its own to the data file, on the thread
// that reads, and copies the rest's rows in one statement into a temporary
// table kept in a file: the rows are one snapshot, the data file's read
// lock lasts only for that copy (the window's saves go on meanwhile), and
// memory stays bounded however long the rest. Later reads step over the
// copy by row number. A cursor serves one thread at a time.
class ReportRowCursor {
public:
    explicit ReportRowCursor(std::shared_ptr<const ReportRowSource> source);
    ~ReportRowCursor();
    ReportRowCursor(const ReportRowCursor&) = delete;
    ReportRowCursor& operator=(const ReportRowCursor&) = delete;

    // Up to count rows of the rest from index first (0: the first row not
    // held), in order, built as the group built its own. False (and no
    // rows) when the data file could not be read.
    bool Read(qsizetype first, qsizetype count, ReportRows& rows);
    [[nodiscard]] bool Failed() const { return m_failed; }
    // Asked now and then while the rest is copied; true ends the copy, and
    // the read fails without a word in the SQL error log.
    void SetInterrupt(std::function<bool()> interrupt) { m_interrupt = std::move(interrupt); }

private:
    bool open();
    static int progress(void* cursor);

    std::shared_ptr<const ReportRowSource> m_source;
    std::unique_ptr<OBDataBase> m_db;
    bool m_failed = false;
    std::function<bool()> m_interrupt;
};

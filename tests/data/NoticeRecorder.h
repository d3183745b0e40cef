#pragma once

#include "data/OpenOutcome.h"

#include <QStringList>
#include <vector>

// Records what the data layer hands to the application while it lives: the
// files found damaged, the wait notices and safety copies of upgrades, in place of the
// application's alerts.
class NoticeRecorder {
public:
    NoticeRecorder()
    {
        m_previous = FileNotices::Install({[this](const QString& file) { damaged << file; },
                                           [this](FileKind kind) {
                                               waits.push_back(kind);
                                               waiting = true;
                                           },
                                           [this] { waiting = false; },
                                           [this](const FileBackup::Copy& copy) { copies.push_back(copy); }});
    }
    ~NoticeRecorder() { FileNotices::Install(std::move(m_previous)); }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    QStringList damaged;          // files told as damaged, in order
    std::vector<FileKind> waits;  // each wait notice shown
    bool waiting = false;         // a wait notice is showing
    std::vector<FileBackup::Copy> copies; // each safety copy an upgrade made or tried

private:
    FileNotices::Hooks m_previous;
};

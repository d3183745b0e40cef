#pragma once

// A file made unwritable for the life of the object, also for root (through
// the immutable flag); Done() is false when the file system allows neither.

#include "support/ImmutableFlag.h"

#include <QFile>
#include <QString>
#include <unistd.h>

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString file) : m_file(std::move(file))
    {
        if (geteuid() != 0) {
            m_done = QFile::setPermissions(m_file, QFileDevice::ReadOwner);
            return;
        }
        m_done = SetImmutable(m_file, true);
    }
    ~ReadOnlyFile()
    {
        if (!m_done)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            SetImmutable(m_file, false);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    [[nodiscard]] bool Done() const { return m_done; }

private:
    QString m_file;
    bool m_done = false;
};


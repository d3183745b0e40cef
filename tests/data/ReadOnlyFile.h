#pragma once

// A file made unwritable for the life of the object, also for root (through
// the immutable flag); Done() is false when the file system allows neither.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString file) : m_file(std::move(file))
    {
        if (geteuid() != 0) {
            m_done = QFile::setPermissions(m_file, QFileDevice::ReadOwner);
            return;
        }
        m_done = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (!m_done)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            setImmutable(false);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    [[nodiscard]] bool Done() const { return m_done; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(m_file.toUtf8().constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_file;
    bool m_done = false;
};


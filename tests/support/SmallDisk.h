#pragma once

#include <QString>

// A small file system of a test's own: a tmpfs of a few megabytes mounted at
// a folder in a mount namespace of the test's thread alone, so nothing
// outside the test ever sees it. Where this user may not mount, Ready() is
// false and Why() says so, for the test to skip with.
//
//     SmallDisk disk(folders.Root() + "/small");
//     if (!disk.Ready()) GTEST_SKIP() << disk.Why();
//     ... files on disk.Path() ...
//     ASSERT_TRUE(disk.Fill());   // not one byte more fits
//     ... the write that must fail, told ...
//     disk.Free();
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, qint64 bytes = 8 * 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool Ready() const { return m_mounted; }
    [[nodiscard]] const QString& Why() const { return m_why; }
    [[nodiscard]] const QString& Path() const { return m_path; }

    // Takes every byte left with a filler file; true once a write of a
    // single byte fails for want of room. With room, the filler then gives
    // back that many bytes (whole pages of them), so a write larger than
    // room is cut short part-way.
    bool Fill(qint64 room = 0);
    // Removes the filler, so the disk has room again.
    void Free();

private:
    QString m_path;
    QString m_why;
    bool m_mounted = false;
};

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Points HOME and the XDG folders at a private temporary folder for the
// whole test program.
namespace TestEnvironment {
void Install();
}

// Sets an environment variable while the object lives, then puts back what
// it was.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet;
};

// A fresh data folder and preferences folder for one test; the program's
// folders point at them while the object lives.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    [[nodiscard]] QString Root() const { return m_dir.path(); }
    [[nodiscard]] QString DataFolder() const;
    [[nodiscard]] QString PreferencesFolder() const;
    [[nodiscard]] QString DataFile(const QString& name) const;
    [[nodiscard]] QString PreferencesFile(const QString& name) const;

    // Reads a whole file as bytes (empty when missing).
    static QByteArray ReadAll(const QString& path);
    // Writes bytes to a file, making its folder when needed.
    static bool WriteAll(const QString& path, const QByteArray& bytes);

private:
    QTemporaryDir m_dir;
};

/*
 * Gives the preference tests a fixture that brings process-wide state into a known condition, and
 * a snapshot type that copies the arrays for comparison. SetUp pins the locale, clears the arrays
 * and sends secrets to a folder under the test's own temporary root. TearDown resets the arrays
 * and the password keeper, returns the store to its automatic choice and restores the locale,
 * because all of these outlive a single test.
 */
#pragma once

#include "core/LockPasswordKeeper.h"
#include "core/Prefs.h"
#include "platform/SecretStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

// Every preference test starts from empty arrays in fresh folders, with
// scripted prompts and a pinned locale (the currency symbol is "$").
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default-built QLocale copies the current default, which setDefault then replaces for
        // the whole process; TearDown needs this copy.
        m_previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Prefs::ResetArrays();
        Prefs::SetPrefsVersion(0);
        SecretStore::Use(SecretStore::Kind::File);
        SecretStore::SetFileFolder(SecretsFolder());
        LockPasswordKeeper::Reset();
    }
    void TearDown() override
    {
        LockPasswordKeeper::Reset();
        SecretStore::SetFileFolder({});
        SecretStore::Use(SecretStore::Kind::Automatic);
        Prefs::ResetArrays();
        QLocale::setDefault(m_previousLocale);
    }

    [[nodiscard]] QString PrefsPath() const { return folders.PreferencesFile(Prefs::kPrefsFileName()); }
    [[nodiscard]] QString ConfigPath() const { return folders.DataFile(Prefs::kDefaultConfigFileName()); }
    [[nodiscard]] QString SecretsFolder() const { return folders.Root() + QStringLiteral("/secrets"); }

    // The permission bits of a file (0600 for owner-only).
    static unsigned ModeOf(const QString& path)
    {
        struct stat info {};
        // A file that cannot be examined gives 0, the same answer as a file with no permission
        // bits set.
        if (::stat(path.toLocal8Bit().constData(), &info) != 0)
            return 0;
        // st_mode also carries the file type; the mask drops it, so 0100600 for a regular file
        // becomes 0600.
        return info.st_mode & 0777U;
    }

    // googletest builds a new fixture object for each test, so these members are fresh each time
    // and exist throughout SetUp and TearDown.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;

private:
    QLocale m_previousLocale;
};

// A copy of all six arrays, to compare before and after a round trip.
struct PrefsSnapshot {
    std::vector<int> shorts;
    std::vector<double> doubles;
    std::vector<bool> bools;
    std::vector<QString> strings;
    std::vector<int> bytes;
    std::vector<bool> fields;

    // Copies the values out, so later writes to the arrays leave the snapshot alone. The loops
    // include the maximum because it is the last valid index: a maximum of 125 gives 126 entries.
    static PrefsSnapshot Take()
    {
        PrefsSnapshot s;
        for (int i = 0; i <= Prefs::kShortPrefsMax; ++i)
            s.shorts.push_back(Prefs::ShortPrefs(i));
        for (int i = 0; i <= Prefs::kDoublePrefsMax; ++i)
            s.doubles.push_back(Prefs::DoublePrefs(i));
        for (int i = 0; i <= Prefs::kBoolPrefsMax; ++i)
            s.bools.push_back(Prefs::BoolPrefs(i));
        for (int i = 0; i <= Prefs::kStringPrefsMax; ++i)
            s.strings.push_back(Prefs::StringPrefs(i));
        for (int i = 0; i <= Prefs::kBytePrefsMax; ++i)
            s.bytes.push_back(Prefs::BytePrefs(i));
        for (int i = 0; i <= Prefs::kShowFldPrefsMax; ++i)
            s.fields.push_back(Prefs::ShowFldPrefs(i));
        return s;
    }
};

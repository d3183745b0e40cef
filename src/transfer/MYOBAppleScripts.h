#pragma once

#include <QString>
#include <memory>

// What drives AccountEdge to open a company file and import an activity
// slips file. AccountEdge is driven by AppleScript, which this system does
// not have: the scripting in use here says so (Available() false) and every
// step fails with that text. A system that can drive it, or a test,
// installs its own. The user name and password travel as values, never
// inside a script text or a command line.
class MYOBAppleScripts {
public:
    virtual ~MYOBAppleScripts() = default;

    // Whether AccountEdge can be driven at all.
    [[nodiscard]] virtual bool Available() const = 0;
    // Each step: empty (the import: its own result) on success, else an
    // error text that never holds the password.
    virtual QString OpenAccountEdge(const QString& companyFilePath, const QString& userName,
                                    const QString& password) = 0;
    virtual QString ASWait(int seconds) = 0;
    virtual QString ImportActivitySlipsFile(const QString& slipsFilePath, const QString& userName,
                                            const QString& password) = 0;

    // The scripting in use: this system's unless one was installed.
    [[nodiscard]] static MYOBAppleScripts& Current();
    // Installs another scripting; null puts back this system's.
    static void Install(std::unique_ptr<MYOBAppleScripts> scripting);
    // The text every step of this system's scripting fails with.
    [[nodiscard]] static QString NotAvailableText();
};

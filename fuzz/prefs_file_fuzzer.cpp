// The preferences file, read at start-up as this program's own file and as
// the companion program's file it takes over; what was read is written and
// read once more, as the next start would.
#include "FuzzSupport.h"

#include "core/Locations.h"
#include "core/Prefs.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    // A file found damaged is kept aside under another name: each input
    // meets an empty folder.
    QDir folder(Locations::PreferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);

    const QString path = Prefs::GetPrefsFile();
    FuzzSupport::WriteInput(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), data, size);
    Prefs::ResetArrays();
    if (Prefs::ReadPrefs() && Prefs::WritePrefs())
        (void)Prefs::ReadPrefs();

    const QString companion = FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("companion")),
                                                      Prefs::kCompanion8PrefsFileName(), data, size);
    Prefs::ResetArrays();
    (void)Prefs::ReadQM7Prefs(companion);
    Prefs::ResetArrays();
    return 0;
}

// The preferences file read in memory as start-up reads it, without the
// files around it: the bounds checked and the document built, its entries
// stored into the arrays, the file's bytes made again from the arrays and
// read back to the same bytes; and the same document taken over as the
// companion program's preferences. Nothing is written, so a core runs
// thousands of inputs a second; the reading of the files is prefs_file's.
#include "FuzzSupport.h"

#include "core/Prefs.h"
#include "core/PrefsSupport.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDomDocument doc;
    if (PrefsSupport::ParseSettings(bytes, doc) != PrefsSupport::LoadResult::Loaded)
        return 0;
    Prefs::ResetArrays();
    if (Prefs::ApplyPrefsDocument(doc)) {
        // What the arrays hold is written and read as the next start reads
        // it, and comes out the same.
        const QByteArray written = Prefs::PrefsFileBytes(QString());
        QDomDocument again;
        if (PrefsSupport::ParseSettings(written, again) != PrefsSupport::LoadResult::Loaded)
            __builtin_trap();
        Prefs::ResetArrays();
        if (!Prefs::ApplyPrefsDocument(again))
            __builtin_trap();
        if (Prefs::PrefsFileBytes(QString()) != written)
            __builtin_trap();
    }
    Prefs::ResetArrays();
    Prefs::ApplyQM7Document(doc);
    Prefs::ResetArrays();
    return 0;
}

#pragma once

// What every harness shares: a headless application over private HOME, XDG,
// data and preferences folders, a prompter that answers every question
// with its cancel answer, and files to hand the readers, which take paths.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class OBDataBase;

namespace FuzzSupport {

// Makes the application and the folders once; later calls do nothing.
void Setup();

// The private data folder.
[[nodiscard]] QString DataFolder();

// A folder of the scratch area, made when missing.
[[nodiscard]] QString Folder(const QString& name);

// Writes the input as the file of that name in the folder (replacing what
// was there) and answers its path.
QString WriteInput(const QString& folder, const QString& name, const uint8_t* data, size_t size);

// The main data file, made and opened at the first call, holding a client
// with a project, a time and an expense billing category and a timekeeper
// (the names the seed corpora use).
OBDataBase* DataFile();

// Takes back what a run left in the data file's lists and entries, so that
// every input meets the same file: the rows above the ones DataFile made
// are removed and the caches dropped.
void ResetDataFile();

} // namespace FuzzSupport

// The harness's own entry, called once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#pragma once

#include <QString>

// The program that opens a time-data export after it is saved. Only an
// existing, executable regular file is taken: the export starts it with the
// saved file as its one argument, never through a shell.
namespace ExportViewer {

// Whether the path names a program that can be started.
[[nodiscard]] bool Acceptable(const QString& path);

// Why a chosen or dropped item is refused.
[[nodiscard]] QString RefusalMessage(const QString& path);

// The caption of "Launch ... after saving" for the program (empty: none).
[[nodiscard]] QString LaunchCaption(const QString& path);

} // namespace ExportViewer

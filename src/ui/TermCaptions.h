#pragma once

#include <QString>

// Captions written with the word "project" in them, shown with the user's
// word for a project (Globals::ProjStr): "Project:" reads "Matter:" and
// "Archived projects" reads "Archived matters" with legal terms. The first
// "project" of the caption is replaced, matched without regard to case; it
// keeps its capital when it had one.
namespace TermCaptions {

[[nodiscard]] QString WithProjectWord(const QString& caption);

} // namespace TermCaptions

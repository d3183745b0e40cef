#pragma once

#include <QString>

// Opens a document with a chosen program. The program is started directly
// with the document as its one argument, never through a shell, so no part
// of either path is ever read as a command.
class DocumentLauncher {
public:
    // True when the program was started; false when either path is empty,
    // the program is not an executable file or it could not be started.
    static bool Launch(const QString& program, const QString& document);
};

#pragma once

#include <QString>

// Constants of the application that every layer needs; the application
// object offers the same values to the layers above.
namespace AppConstants {

// "Quillmark Manager": put in front of alert texts, into window titles and
// into the names of the logs.
inline QString kApplicationName() { return QStringLiteral("Quillmark Manager"); }

// The name of the main data file, in the data folder.
inline QString kDataFileName() { return QStringLiteral("Quillmark Manager Data.qm7m"); }

// The maker's support e-mail address (a build setting); empty leaves the
// recipient of feedback and mailed bug reports to the user.
inline QString kSupportAddress() { return QStringLiteral(QM_SUPPORT_ADDRESS); }

} // namespace AppConstants

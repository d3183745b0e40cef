#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Keeps a picture for review in the folder named by QM_TEST_PICTURES, else
// in "test-pictures" under the current folder. Answers whether it was saved.
inline bool KeepSmallDialogPicture(const QImage& picture, const QString& name)
{
    QString folder = qEnvironmentVariable("QM_TEST_PICTURES");
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("test-pictures"));
    if (!QDir().mkpath(folder))
        return false;
    return picture.save(QDir(folder).filePath(name), "PNG");
}

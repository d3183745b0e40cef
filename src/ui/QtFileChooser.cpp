#include "ui/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The dialogs have no room for a message of their own: the prompt becomes
// the caption, and the title stands in when there is no prompt.
QString caption(const QString& prompt, const QString& title) { return prompt.isEmpty() ? title : prompt; }

QString runDialog(QFileDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

QString QtFileChooser::OpenFile(const QStringList& nameFilters, const QString& prompt)
{
    QFileDialog dialog(QApplication::activeWindow(), caption(prompt, {}), QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    return runDialog(dialog);
}

QString QtFileChooser::SaveFile(const QStringList& nameFilters, const QString& prompt, const QString& suggestedName,
                                const QString& title)
{
    QFileDialog dialog(QApplication::activeWindow(), caption(prompt, title), QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    dialog.selectFile(suggestedName);
    // A name typed without the suggested name's extension gets it from the
    // dialog itself, which then asks before replacing a file of that name.
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    return runDialog(dialog);
}

QString QtFileChooser::ChooseFolder(const QString& prompt)
{
    QFileDialog dialog(QApplication::activeWindow(), prompt, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runDialog(dialog);
}

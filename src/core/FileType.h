#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// A kind of document the program creates or accepts: a name, its
// extensions, and the Mac file type and creator codes it had. The Mac codes
// are kept as data only: files here are told apart by their extensions.
class FileType {
public:
    FileType() = default;
    FileType(QString name, QString extensions, QString macType, QString macCreator)
        : m_name(std::move(name)), m_extensions(std::move(extensions)), m_macType(std::move(macType)),
          m_macCreator(std::move(macCreator))
    {
    }

    [[nodiscard]] const QString& Name() const { return m_name; }
    // One extension or several joined by commas, as written ("jpeg,jpg").
    [[nodiscard]] const QString& Extensions() const { return m_extensions; }
    [[nodiscard]] const QString& MacType() const { return m_macType; }
    [[nodiscard]] const QString& MacCreator() const { return m_macCreator; }

    // The filter text that names this type in file dialogs: its name.
    [[nodiscard]] QString FilterText() const { return m_name; }

    // The extensions without a leading full stop, lower case.
    [[nodiscard]] QStringList ExtensionList() const;

    // The wildcard patterns a Qt file dialog matches ("*.jpeg", "*.jpg");
    // "*" for a type that any file may be, as programs have no extension
    // here; empty for the folder type.
    [[nodiscard]] QStringList Patterns() const;

    // The type as one Qt name filter: "Text (*.txt)".
    [[nodiscard]] QString QtNameFilter() const;

    // Whether a file-path field of this type takes the item: a folder for the
    // folder type, otherwise a file matching one of the patterns.
    [[nodiscard]] bool Accepts(const QFileInfo& item) const;

    [[nodiscard]] bool IsFolder() const;

private:
    QString m_name;
    QString m_extensions;
    QString m_macType;
    QString m_macCreator;
};

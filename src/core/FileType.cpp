#include "core/FileType.h"

#include <QRegularExpression>

QStringList FileType::ExtensionList() const
{
    QStringList list;
    for (QString extension : m_extensions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        extension = extension.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            list.append(extension.toLower());
    }
    return list;
}

bool FileType::IsFolder() const { return m_macType == QLatin1String("fold"); }

QStringList FileType::Patterns() const
{
    if (IsFolder())
        return {};
    // "any" has no extension, and programs ("app" on the Mac) are plain
    // executables here: both accept every file.
    if (m_macType == QLatin1String("APPL"))
        return {QStringLiteral("*")};
    const QStringList extensions = ExtensionList();
    if (extensions.isEmpty())
        return {QStringLiteral("*")};
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return patterns;
}

QString FileType::QtNameFilter() const
{
    return m_name + QStringLiteral(" (") + Patterns().join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool FileType::Accepts(const QFileInfo& item) const
{
    if (IsFolder())
        return item.isDir();
    if (!item.isFile())
        return false;
    for (const QString& pattern : Patterns()) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(item.fileName()).hasMatch())
            return true;
    }
    return false;
}

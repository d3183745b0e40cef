#include "import/ImportLog.h"

#include "app/App.h"
#include "core/AppConstants.h"
#include "core/Locations.h"

#include <QDateTime>
#include <QFile>

ImportLog::ImportLog(QString sourceFolder, bool keepLog)
    : m_prefix(sourceFolder.isEmpty() ? QString() : sourceFolder + QLatin1Char('/')), m_keepLog(keepLog)
{
}

QString ImportLog::ErrorFilePath()
{
    return Locations::DataFile(AppConstants::kApplicationName() + QStringLiteral(" Data Import Errors.txt"));
}

QStringList ImportLog::ShownLines(const QString& sourceFolder, const QStringList& imported,
                                  const QStringList& errors, const QDateTime& now)
{
    QStringList lines;
    if (imported.isEmpty() && errors.isEmpty())
        return lines;
    const auto shown = [](QString line) { return line.replace(QLatin1Char('\t'), QStringLiteral("   ")); };
    lines << QStringLiteral("Import Data Log: ") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << QString()
          << QString();
    if (!sourceFolder.isEmpty())
        lines << QStringLiteral("Data folder: ") + sourceFolder << QString() << QString();
    if (!imported.isEmpty()) {
        lines << QStringLiteral("Imported entries") << QString();
        for (const QString& line : imported)
            lines << shown(line);
    }
    if (!errors.isEmpty()) {
        if (!imported.isEmpty())
            lines << QString() << QString() << QString();
        lines << QStringLiteral("Import Errors") << QString();
        for (const QString& line : errors)
            lines << shown(line);
    }
    return lines;
}

QString ImportLog::MakeLine(const QString& file, int lineIndex, const QString& message) const
{
    QString path = file;
    if (!m_prefix.isEmpty() && path.startsWith(m_prefix))
        path = path.mid(m_prefix.size());
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') + path
           + QStringLiteral("\tLine: ") + QString::number(lineIndex + 1) + QLatin1Char('\t') + message;
}

bool ImportLog::AppendErrors(const QStringList& lines)
{
    if (lines.isEmpty())
        return true;
    QFile file(ErrorFilePath());
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
    if (!written)
        m_writeFailed = true;
    return written;
}

void ImportLog::KeepError(const QString& line)
{
    if (m_keepLog)
        m_errors << line;
}

void ImportLog::KeepImported(const QString& line)
{
    if (m_keepLog)
        m_imported << line;
}

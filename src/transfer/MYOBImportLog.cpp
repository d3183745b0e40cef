#include "transfer/MYOBImportLog.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "platform/SafeFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// An import log of any real size is far below this.
constexpr qint64 kMaxLogBytes = 16 * 1024 * 1024;

MYOBImportLog::Opener& logOpener()
{
    static MYOBImportLog::Opener opener;
    return opener;
}

// The number the line starts with (the text before its first space, read
// as far as it is a number); 0 when it starts with none.
double leadingCount(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QString firstWord = line.left(line.indexOf(QLatin1Char(' ')));
    const QRegularExpressionMatch match = number.match(firstWord);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

} // namespace

QString MYOBImportLog::FileName() { return QStringLiteral("AccountEdge Import Log"); }

QString MYOBImportLog::Summarize(const QString& logText)
{
    QString summary;
    // Logs from either platform: CR, LF or both end a line.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : logText.split(lineEnds)) {
        if (line.contains(QLatin1String(" records skipped")) && leadingCount(line) > 0)
            summary += line + QStringLiteral("\n\n");
        if (line.contains(QLatin1String(" records imported ")) && leadingCount(line) > 0)
            summary += line + QStringLiteral("\n\n");
        if (line.contains(QLatin1String("Warning 220:  Slip ID cannot be blank; default assigned.")))
            summary += QStringLiteral("AccountEdge included warnings for blank slip IDs, which it corrected by "
                                      "auto-generating them. This is standard behavior.\n\n");
    }
    return summary;
}

void MYOBImportLog::ReadImportLogFile(const QString& folder, const QDateTime& now)
{
    Trail("MYOBDataExporter.ReadImportLogFile", [&] {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QString log = QDir(folder).filePath(FileName());
        const QFileInfo info(log);
        QString summary;
        if (info.exists() && info.lastModified().secsTo(now) <= kFreshSeconds) {
            const SafeFile::BoundedRead read = SafeFile::ReadBounded(log, kMaxLogBytes);
            if (read.Ok())
                summary = Summarize(QString::fromUtf8(read.bytes));
        }
        if (summary.isEmpty()) {
            Globals::MyAlert(QStringLiteral("AccountEdge Import is complete."), true);
            return;
        }
        if (Globals::MyConfirm(QStringLiteral("AccountEdge import results:\n\n") + summary +
                                   QStringLiteral("Would you like to review the import log?"),
                               true, QString(), false)) {
            if (logOpener())
                logOpener()(log);
            else
                QDesktopServices::openUrl(QUrl::fromLocalFile(log));
        }
    });
}

void MYOBImportLog::SetOpener(Opener opener) { logOpener() = std::move(opener); }

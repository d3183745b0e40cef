/*
 * Loads a picture through a bounded read and an in-memory decoder, and settles the scale it is
 * shown at. ReadPicture reports failure as a null image with a ReadProblem, which ProblemMessage
 * words for the user. ChooseScale knows no dialog: its caller passes in the question and the
 * refusal.
 */
#include "reports/window/HeaderArt.h"

#include "reports/engine/ReportTemplateFile.h"
#include "reports/window/items/ReportPoints.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace HeaderArt {

QImage ReadPicture(const QString& path, ReadProblem* problem)
{
    ReadProblem found = ReadProblem::None;
    QImage picture;
    const SafeFile::BoundedRead read = ReportTemplateFile::ReadReferencedFile(path);
    if (!read.Ok() || read.bytes.size() > ReportTemplateFile::kMaxReferencedFileBytes) {
        found = ReadProblem::Unreadable;
    } else {
        QByteArray bytes = read.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Set before the read, because a small compressed file can unpack into a huge image.
        reader.setAllocationLimit(kAllocationLimitMB);
        // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
        reader.setAutoTransform(true);
        if (!reader.read(&picture) || picture.isNull()) {
            // Drops whatever a failed decode left, so callers can test for null alone.
            picture = QImage();
            found = ReadProblem::NotAPicture;
        }
    }
    if (problem)
        *problem = found;
    return picture;
}

QString ProblemMessage(const QString& path, ReadProblem problem)
{
    const QString name = QFileInfo(path).fileName();
    switch (problem) {
    case ReadProblem::None:
        return {};
    case ReadProblem::Unreadable:
        return QStringLiteral("The file \"%1\" could not be read.").arg(name);
    case ReadProblem::NotAPicture:
        break;
    }
    return QStringLiteral("The file \"%1\" does not hold a picture that can be displayed.").arg(name);
}

QSize ScaledSize(const QSize& picture, int scale)
{
    const int percent = scale < 1 ? 100 : scale;
    // 250 by 101 at 50 percent gives 125 by 50.
    return {ReportPoints::Whole(picture.width() * percent / 100.0), ReportPoints::Whole(picture.height() * percent / 100.0)};
}

std::optional<int> ChooseScale(int stored, const std::function<std::optional<int>(int shown)>& ask,
                               const std::function<void(int refused)>& refuse)
{
    int shown = stored == 0 ? 100 : stored;
    for (;;) {
        const std::optional<int> answer = ask(shown);
        if (!answer)
            return std::nullopt;
        // 6 ends the loop; 5 is refused and shown again as 5, while -3 comes back as 100.
        if (*answer >= kSmallestScale)
            return answer;
        if (refuse)
            refuse(*answer);
        // An empty field (0) shows the full size again.
        shown = *answer < 1 ? 100 : *answer;
    }
}

} // namespace HeaderArt

#include "ui/FilePathContainer.h"

#include "core/AppFileTypes.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"
#include "ui/RectangleCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

FilePathContainer::FilePathContainer(QWidget* parent) : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    m_frame = new RectangleCanvas(this);
    m_frame->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    m_frame->FillColor(Qt::white);
    m_frame->LineColor(Qt::black);
    m_pathtext = new QLabel(this);
    m_pathtext->setWordWrap(true);
    m_pathtext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pathtext->setTextInteractionFlags(Qt::NoTextInteraction);
    DialogParts::UseSmallFont(m_pathtext, true);
    m_pathtext->setGeometry(6, 6, kDesignWidth - 12, kDesignHeight - 12);
}

void FilePathContainer::init(const QString& fileType)
{
    Trail("FilePathContainer.init", [&] {
        m_type = AppFileTypes::FindByName(fileType);
        setAcceptDrops(m_type != nullptr);
    });
}

void FilePathContainer::SetFile(const QString& item)
{
    m_pathtext->setText(item.isEmpty() ? QString() : Globals::CleanShellPath(item));
    m_file = item;
    update();
}

bool FilePathContainer::Accepts(const QString& item) const
{
    return m_type && !item.isEmpty() && m_type->Accepts(QFileInfo(item));
}

QString FilePathContainer::firstItem(const QMimeData* data) const
{
    // Only the drag's first item is looked at.
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

void FilePathContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The frame and the path text are locked to all four sides.
    m_frame->setGeometry(rect());
    m_pathtext->setGeometry(6, 6, std::max(width() - 12, 0), std::max(height() - 12, 0));
}

void FilePathContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(firstItem(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FilePathContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(firstItem(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FilePathContainer::dropEvent(QDropEvent* event)
{
    TrailHandler("FilePathContainer.pathtext.DropObject", [&] {
        const QString item = firstItem(event->mimeData());
        if (!Accepts(item)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        emit HandleFileDrop(item);
    });
}

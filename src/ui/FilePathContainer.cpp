/*
 * Shows a path in a frame and filters what may be dropped on it by one file type. The three drag
 * handlers share one route: firstItem turns the drag into a local path and Accepts judges it. A
 * drop that passes is only emitted as a signal; the text shown changes through SetFile alone.
 * Until init has found a type, nothing is accepted.
 */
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
#include <QVBoxLayout>

FilePathContainer::FilePathContainer(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(kDesignWidth, kDesignHeight);
    // The frame fills the panel and the path text fills the frame, 6
    // pixels in from its edges.
    m_frame = new RectangleCanvas(this);
    m_frame->FillColor(Qt::white);
    m_frame->LineColor(Qt::black);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_pathtext = new QLabel(m_frame);
    m_pathtext->setWordWrap(true);
    m_pathtext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pathtext->setTextInteractionFlags(Qt::NoTextInteraction);
    DialogParts::UseSmallFont(m_pathtext, true);
    auto* inside = new QVBoxLayout(m_frame);
    inside->setContentsMargins(6, 6, 6, 6);
    inside->addWidget(m_pathtext);
}

void FilePathContainer::init(const QString& fileType)
{
    Trail("FilePathContainer.init", [&] {
        m_type = AppFileTypes::FindByName(fileType);
        // With drops off, Qt sends the panel no drag events at all.
        setAcceptDrops(m_type != nullptr);
    });
}

void FilePathContainer::SetFile(const QString& item)
{
    m_pathtext->setText(item.isEmpty() ? QString() : Globals::CleanShellPath(item));
    // The label gets the cleaned text, while file() returns the item exactly as it was given.
    m_file = item;
    update();
}

bool FilePathContainer::Accepts(const QString& item) const
{
    return m_type && !item.isEmpty() && m_type->Accepts(QFileInfo(item));
}

QString FilePathContainer::firstItem(const QMimeData* mime) const
{
    // Only the drag's first item is looked at.
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return {};
    const QUrl url = mime->urls().constFirst();
    // A web link or other non-local URL becomes an empty string, which Accepts refuses.
    return url.isLocalFile() ? url.toLocalFile() : QString();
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
    // Qt asks again while the drag moves, so the answer given on entering has to be repeated here.
    if (Accepts(firstItem(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FilePathContainer::dropEvent(QDropEvent* event)
{
    TrailHandler("FilePathContainer.pathtext.DropObject", [&] {
        const QString item = firstItem(event->mimeData());
        // The drop is judged anew, and the signal is sent only for an item that passes.
        if (!Accepts(item)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        emit HandleFileDrop(item);
    });
}

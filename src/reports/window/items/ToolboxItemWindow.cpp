/*
 * Lets the user pick overlays on a page scene with a rubber band, deletes them and takes palette
 * drops, asking through signals for each decision it cannot make itself. Scene events enter at
 * eventFilter, which offers a press to the items first and passes what is left to the Handle*
 * methods. A drag or release counts only after HandleMouseDown has taken a press, since that sets
 * the anchor and m_bandActive. Each overlay holds its own selected state; m_selection is a
 * snapshot that GetSelectionCount rebuilds and DoDelete trims. The scene, the band and the counted
 * overlays are held weakly.
 */
#include "reports/window/items/ToolboxItemWindow.h"

#include "core/Trail.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TextRect.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <QtMath>
#include <algorithm>

const QString ToolboxItemWindow::kToolMimeType = QStringLiteral("application/x-quillmark-ttyp");

QMimeData* ToolboxItemWindow::ToolMimeData(const QString& tool)
{
    auto* data = new QMimeData;
    data->setData(kToolMimeType, tool.toUtf8());
    return data;
}

bool ToolboxItemWindow::IsOwnToolSource(const QObject* source)
{
    // A drag from another program has no source here.
    const auto* widget = qobject_cast<const QWidget*>(source);
    // The mark is read from the top-level window, so a drag may start in any child widget of the
    // palette. A window without the property yields an invalid variant, which reads as false.
    return widget && widget->window()->property(kToolPaletteProperty).toBool();
}

QString ToolboxItemWindow::ToolName(const QMimeData* data)
{
    // The selection arrow's drag also gives an empty name, so only IsToolDrag can tell it from
    // foreign data.
    if (!data || !data->hasFormat(kToolMimeType))
        return {};
    return QString::fromUtf8(data->data(kToolMimeType));
}

bool ToolboxItemWindow::IsToolDrag(const QMimeData* data)
{
    return data && data->hasFormat(kToolMimeType);
}

ToolboxItemWindow::ToolboxItemWindow(QGraphicsScene* scene, QObject* parent) : QObject(parent), m_scene(scene)
{
    if (scene) {
        auto* band = new SelectionRect;
        // The scene takes ownership of the band here; m_band turns null by itself if the scene is
        // destroyed first.
        scene->addItem(band);
        m_band = band;
    }
}

ToolboxItemWindow::~ToolboxItemWindow()
{
    // Deleting null does nothing, so this holds whether or not the scene has already deleted the
    // band. A band still alive leaves the scene as it is destroyed.
    delete m_band.data();
}

QList<Overlay*> ToolboxItemWindow::Overlays() const
{
    return Overlay::InScene(m_scene.data());
}

QList<Overlay*> ToolboxItemWindow::SelectedOverlays() const
{
    QList<Overlay*> out = Overlays();
    out.removeIf([](const Overlay* o) { return !o->Selected(); });
    return out;
}

void ToolboxItemWindow::SetEditMode(bool on)
{
    m_editMode = on;
    const QList<Overlay*> overlays = Overlays();
    for (Overlay* overlay : overlays) {
        overlay->EditMode = on;
        if (DrawRect* item = overlay->ChildControl())
            item->SetEditMode(on);
    }
}

void ToolboxItemWindow::HandleOpen()
{
    TrailHandler("ToolboxItemWindow.Open", [&] { emit Open(); });
}

void ToolboxItemWindow::ClearSelection()
{
    Trail("ToolboxItemWindow.ClearSelection", [&] {
        // This works on a list of its own, so deselecting does not disturb the loop. m_selection
        // keeps its last count until GetSelectionCount runs again.
        const QList<Overlay*> selected = SelectedOverlays();
        for (Overlay* overlay : selected) {
            overlay->Selected(false);
            overlay->setToolTip(QString());
        }
        emit ShowCoordinates(nullptr);
    });
}

bool ToolboxItemWindow::ControlInSelection(const DrawRect* control) const
{
    return Trail("ToolboxItemWindow.ControlInSelection", [&] {
        if (!control || !m_band)
            return false;
        const QRect band = m_band->Rect();
        // Edges are computed as left plus width because QRect::right() is one less. A band at left
        // 10, width 20 ends at 30: a control starting at 30 still counts, one starting at 31 does
        // not.
        const int bandRight = band.left() + band.width();
        const int bandBottom = band.top() + band.height();
        const int right = control->Left() + control->Width();
        const int bottom = control->Top() + control->Height();
        return !(bandRight < control->Left() || right < band.left() || bandBottom < control->Top()
                 || bottom < band.top());
    });
}

void ToolboxItemWindow::GetSelectionCount()
{
    Trail("ToolboxItemWindow.GetSelectionCount", [&] {
        m_selection.clear();
        const QList<Overlay*> selected = SelectedOverlays();
        for (Overlay* overlay : selected)
            m_selection.insert(Overlay::Hash(overlay), overlay);
        // A single selected item stays where it is; partners are pulled along only when several
        // overlays are selected.
        if (selected.size() < 2)
            return;
        for (Overlay* overlay : selected) {
            if (auto* text = qobject_cast<TextRect*>(overlay->ChildControl()))
                text->Magnetize();
        }
    });
}

void ToolboxItemWindow::DoDelete()
{
    Trail("ToolboxItemWindow.DoDelete", [&] {
        QList<Overlay*> doomed = SelectedOverlays();
        // The list goes out by pointer so that the handler can strike entries; only what remains
        // is closed below.
        emit HandleDelete(&doomed);
        // Guard against a handler that deleted an overlay itself.
        QList<QPointer<Overlay>> held(doomed.begin(), doomed.end());
        // The weak pointer is tested at each step, so an overlay that disappears while another one
        // closes is skipped.
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            if (Overlay* overlay = it->data()) {
                // The hash is read and its entry dropped before Close, while the overlay still
                // exists.
                const int hash = Overlay::Hash(overlay);
                m_selection.remove(hash);
                overlay->Close();
            }
        }
        emit ShowCoordinates(nullptr);
    });
}

bool ToolboxItemWindow::HandleMouseDown(int x, int y, Qt::KeyboardModifiers modifiers)
{
    return TrailHandler("ToolboxItemWindow.MouseDown", [&] {
        const bool shift = modifiers & Qt::ShiftModifier;
        // A press that is refused below leaves this false, so the moves and release that follow it
        // are ignored.
        m_bandActive = false;
        if (!(m_editMode && shift))
            ClearSelection();
        if (!m_editMode)
            return false;
        m_previouslySelected.clear();
        bool notForSelection = false;
        emit MouseCheck(x, y, &notForSelection);
        if (notForSelection)
            return false;
        if (shift) {
            // The drag deselects whatever the band does not reach, so overlays selected before a
            // Shift press are remembered here by hash to be exempt from that.
            const QList<Overlay*> selected = SelectedOverlays();
            for (Overlay* overlay : selected) {
                m_previouslySelected.insert(Overlay::Hash(overlay));
                XClick = overlay->Left();
                YClick = overlay->Top();
            }
        } else {
            // Handlers of MouseCheck have run since the first clearing; this also drops anything
            // selected meanwhile.
            ClearSelection();
        }
        DragXStart = x;
        DragYStart = y;
        if (!shift)
            emit MouseDown(x, y);
        m_bandActive = true;
        return true;
    });
}

void ToolboxItemWindow::HandleMouseDrag(int x, int y)
{
    TrailHandler("ToolboxItemWindow.MouseDrag", [&] {
        if (!m_bandActive)
            return;
        if (m_band) {
            // The band may be drawn in any direction, so its corner is the smaller coordinate and
            // its size the absolute difference. Anchor (100, 80) dragged to (60, 120) gives left
            // 60, top 80, width 40, height 40.
            m_band->SetRect(QRect(std::min(x, DragXStart), std::min(y, DragYStart), std::abs(x - DragXStart),
                                 std::abs(y - DragYStart)));
            m_band->setVisible(true);
        }
        const QList<Overlay*> overlays = Overlays();
        for (Overlay* overlay : overlays) {
            // Membership is worked out afresh on every move, so an overlay the band has left is
            // deselected again unless Shift kept it. An overlay without an item can belong only
            // through the kept set.
            const bool belongs = ControlInSelection(overlay->ChildControl())
                                 || m_previouslySelected.contains(Overlay::Hash(overlay));
            if (belongs) {
                if (!overlay->Selected())
                    overlay->Selected(true);
                // The last match in scene order wins; when nothing matches, the former overlay
                // stays.
                NudgeableOverlay = overlay;
            } else if (overlay->Selected()) {
                overlay->Selected(false);
            }
            overlay->update();
        }
    });
}

void ToolboxItemWindow::HandleMouseUp(int, int)
{
    TrailHandler("ToolboxItemWindow.MouseUp", [&] {
        m_bandActive = false;
        if (m_band)
            m_band->setVisible(false);
        // The position is not used: the selection is the one the last drag left, or the one the
        // press left if there was no drag.
        GetSelectionCount();
    });
}

bool ToolboxItemWindow::HandleKeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    return TrailHandler("ToolboxItemWindow.KeyDown", [&] {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            DoDelete();
            // Overlays the handler struck from the list survive DoDelete and may still be
            // selected; this deselects them. The key counts as handled even when nothing was
            // selected.
            ClearSelection();
            return true;
        }
        bool handled = false;
        emit KeyDown(key, text, modifiers, &handled);
        return handled;
    });
}

bool ToolboxItemWindow::HandleDrop(const QMimeData* data, const QPointF& scenePos)
{
    return TrailHandler("ToolboxItemWindow.DropObject", [&] {
        Overlay* created = nullptr;
        emit DropObject(ToolName(data), scenePos, &created);
        // Without an overlay from the handler the drop is refused and the present selection stays
        // untouched.
        if (!created)
            return false;
        created->setVisible(true);
        created->setEnabled(true);
        created->SetSelected(true);
        created->ClearOtherSelected();
        emit ShowCoordinates(created);
        return true;
    });
}

void ToolboxItemWindow::AttachToScene()
{
    // Qt keeps a filter object only once per watched object, so a repeated call does not deliver
    // events twice.
    if (m_scene)
        m_scene->installEventFilter(this);
}

bool ToolboxItemWindow::eventFilter(QObject* watched, QEvent* event)
{
    // sendEvent below runs the scene's event filters again, this one included. Without the
    // m_redispatching test a press would recurse without end.
    if (watched != m_scene.data() || m_redispatching)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick: {
        // The items under the press have the first word: the scene hands it
        // out now, and only a press none of them took is the page's.
        m_redispatching = true;
        // The flag is reset so that, after the send, an accepted event means that something in the
        // scene took it.
        event->setAccepted(false);
        QCoreApplication::sendEvent(m_scene.data(), event);
        m_redispatching = false;
        if (event->isAccepted())
            return true;
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        // The scene has already had this press, so true is returned even for other buttons; false
        // would deliver it a second time.
        if (mouse->button() != Qt::LeftButton)
            return true;
        const QPointF p = mouse->scenePos();
        // qFloor rounds towards minus infinity, so -0.5 becomes -1, where a plain cast to int
        // would give 0.
        event->setAccepted(HandleMouseDown(qFloor(p.x()), qFloor(p.y()), mouse->modifiers()));
        return true;
    }
    case QEvent::GraphicsSceneMouseMove:
        // While an item holds the mouse grab the moves are its own; they break out to the normal
        // scene delivery.
        if (m_bandActive && !m_scene->mouseGrabberItem()) {
            const QPointF p = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
            HandleMouseDrag(qFloor(p.x()), qFloor(p.y()));
            return true;
        }
        break;
    case QEvent::GraphicsSceneMouseRelease:
        if (m_bandActive && !m_scene->mouseGrabberItem()) {
            const QPointF p = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
            HandleMouseUp(qFloor(p.x()), qFloor(p.y()));
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter runs before the scene does, so a key handled here never reaches a focused
        // item.
        if (HandleKeyDown(key->key(), key->text(), key->modifiers())) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove: {
        auto* drag = static_cast<QGraphicsSceneDragDropEvent*>(event);
        if (!IsToolDrag(drag->mimeData()))
            break;
        // A tool drag from elsewhere is consumed as well as ignored, so no scene item can accept
        // it instead.
        if (!IsOwnToolSource(drag->source())) {
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::GraphicsSceneDrop: {
        auto* drop = static_cast<QGraphicsSceneDragDropEvent*>(event);
        // The selection arrow's drag names no tool: the window refuses it
        // as it refuses any drop it cannot place.
        if (!IsToolDrag(drop->mimeData()))
            break;
        if (!IsOwnToolSource(drop->source())) {
            drop->ignore();
            return true;
        }
        // A drop the window refuses keeps its action unaccepted, yet it still ends here and is not
        // offered to the items.
        if (HandleDrop(drop->mimeData(), drop->scenePos()))
            drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

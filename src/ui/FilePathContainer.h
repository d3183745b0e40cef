#pragma once

#include "ui/RectangleCanvas.h"

#include <QString>
#include <QWidget>

class FileType;
class QLabel;

// A framed, read-only display of one file's or folder's path that accepts a
// file or folder of one document type dragged onto it. The panel only
// reports a drop (HandleFileDrop); the owner decides and calls SetFile.
class FilePathContainer : public QWidget {
    Q_OBJECT

public:
    // The panel's smallest size.
    static constexpr int kDesignWidth = 200;
    static constexpr int kDesignHeight = 68;

    explicit FilePathContainer(QWidget* parent = nullptr);

    // Accepts dragged items of the document type of that name (one of the
    // program's file types, e.g. "Folder", "Pdf", "Any"); an unknown name
    // accepts nothing.
    void init(const QString& fileType);
    // Shows the item's path and remembers it; an empty item clears both.
    void SetFile(const QString& item);
    // The item last given to SetFile; empty before.
    [[nodiscard]] const QString& file() const { return m_file; }

    // The white, black-edged frame behind the path, holding the path text.
    [[nodiscard]] RectangleCanvas* Rectangle1() const { return m_frame; }
    [[nodiscard]] QLabel* pathtext() const { return m_pathtext; }
    // Whether a dragged item would be taken.
    [[nodiscard]] bool Accepts(const QString& item) const;

signals:
    void HandleFileDrop(const QString& item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] QString firstItem(const class QMimeData* mime) const;

    RectangleCanvas* m_frame;
    QLabel* m_pathtext;
    const FileType* m_type = nullptr;
    QString m_file;
};

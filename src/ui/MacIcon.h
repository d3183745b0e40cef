#pragma once

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// One icon of the desktop: the icon the file browser shows for a file,
// folder or the application, or a system icon named by a four-character
// type code. Draws itself into a square of Size pixels, tests points
// against its shape and turns itself into a picture. When no icon can be had
// it draws nothing, contains no point and converts to a plain background.
class MacIcon {
public:
    // The transform bit of the selected look.
    static constexpr int kTransformSelected = 0x4000;
    // The white theme brush, the default background.
    static constexpr int kWhiteBrush = -2;

    // The icon of a file or folder (the application's executable gives the
    // application's icon). An empty file info is a programming error.
    explicit MacIcon(const QFileInfo& item);
    // A system icon of the system's own set ("macs"): "note", "caut", "stop".
    explicit MacIcon(const QString& type);
    MacIcon(const QString& creator, const QString& type);

    MacIcon(const MacIcon&) = delete;
    MacIcon& operator=(const MacIcon&) = delete;

    // Alignment code for the hit test; 0 none.
    [[nodiscard]] int Alignment() const { return m_alignment; }
    void Alignment(int value);
    // Theme brush the picture is filled with before the icon is drawn.
    [[nodiscard]] int Background() const { return m_background; }
    void Background(int value);
    // Edge of the square the icon is drawn into; never below 1.
    [[nodiscard]] int Size() const { return m_size; }
    void Size(int value);
    // Transform code: 0 none, kTransformSelected the selected look.
    [[nodiscard]] int Transform() const { return m_transform; }
    void Transform(int value);

    // True when the desktop gave an icon.
    [[nodiscard]] bool IsValid() const { return !m_iconRef.isNull(); }

    // The square the icon is drawn into with its top-left corner at x, y:
    // right edge x + Size - 1, bottom edge y + Size - 1 (inclusive).
    [[nodiscard]] QRect GetRect(int x, int y) const;

    // Draws the icon with its top-left corner at x, y.
    void Draw(QPainter& g, int x, int y) const;

    // Whether the point lies on the icon's shape (not merely in its square)
    // when the icon sits at left, top (0, 0 for the two-argument form).
    [[nodiscard]] bool ContainsPoint(int x, int y) const;
    [[nodiscard]] bool ContainsPoint(int left, int top, int x, int y) const;

    // A Size x Size picture of the icon on the background brush; kept until
    // a drawing property changes.
    [[nodiscard]] QPixmap ToPicture();

private:
    [[nodiscard]] static QIcon GetIconRef(const QFileInfo& item);
    [[nodiscard]] static QIcon GetIconRef(const QString& creator, const QString& type);
    [[nodiscard]] QPixmap shape() const;

    QIcon m_iconRef;
    QPixmap m_icon;
    int m_alignment = 0;
    int m_background = kWhiteBrush;
    int m_size = 32;
    int m_transform = 0;
};

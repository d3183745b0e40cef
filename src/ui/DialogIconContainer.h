#pragma once

#include "ui/QMIconCanvas.h"

#include <QWidget>

// The application's own icon, 64 pixels square at (20, 14), in the top left
// corner of the program's alerts and prompts.
class DialogIconContainer : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 84;
    static constexpr int kDesignHeight = 78;

    explicit DialogIconContainer(QWidget* parent = nullptr);

    // The canvas showing the application's icon (hidden until the panel opens).
    [[nodiscard]] QMIconCanvas* IconCanvas() const { return m_icon; }

signals:
    // The panel is shown for the first time.
    void Open();
    // Then: the panel's right edge in its window (its left plus its width).
    void SetControlDimensions(int rightEdge);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QMIconCanvas* m_icon;
    bool m_opened = false;
};

#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class MacIcon;

// A canvas that shows one icon as wide as itself: the icon of its Item (a
// file, folder or the application, which it starts with) or, when Item is
// empty, the system icon of its Type. It can show the icon selected.
class QMIconCanvas : public QWidget {
    Q_OBJECT

public:
    // Starts with Item set to the application.
    explicit QMIconCanvas(QWidget* parent = nullptr);
    ~QMIconCanvas() override;

    // The file or folder whose icon is shown; empty: none (Type decides).
    [[nodiscard]] QString Item() const { return m_folderItem; }
    void SetItem(const QString& path);
    // The four-character system icon type used when Item is empty.
    [[nodiscard]] QString Type() const { return m_type; }
    void SetType(const QString& type);

    // The icon's transform code (makes the icon when there is none).
    [[nodiscard]] int Transform();
    void SetTransform(int value);
    // The selected look; setting a new value repaints.
    [[nodiscard]] bool Selected();
    void SetSelected(bool value);

    // The icon in use, made when there is none.
    MacIcon& Icon();

signals:
    // Shown for the first time.
    void Open();
    // The canvas's size changed since the last paint.
    void Resized();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_folderItem;
    QString m_type;
    std::unique_ptr<MacIcon> m_theIcon;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
    bool m_opened = false;
};

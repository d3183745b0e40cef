#pragma once

#include <QString>
#include <QTreeWidget>
#include <functional>

// A list with type-ahead by its first column: printable keys typed within
// half a second of each other build a prefix, and the first row not below it
// (or the last row) is chosen.
class KeyList : public QTreeWidget {
    Q_OBJECT

public:
    explicit KeyList(QWidget* parent = nullptr);

    // The owner sees every key first; true keeps it from the list.
    using KeyDownHandler = std::function<bool(const QString& key)>;
    void SetKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    // Handles one key as typed; true when the owner used it up.
    bool TypeKey(const QString& key);

    // The prefix typed so far and the tick count of its last key.
    QString gLastTypedEntry;
    double gLastTypeTicks = 0;

    // Ticks after which the prefix starts again.
    static constexpr double kTypeAheadTicks = 30;

    // Qt's own type-ahead is off; the list's rule above applies.
    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyDownHandler m_keyDown;
};

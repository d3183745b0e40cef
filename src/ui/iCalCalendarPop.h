#pragma once

#include <QComboBox>

// A pop-up whose rows its owner gives; it fills in nothing itself and
// passes its changes on.
class iCalCalendarPop : public QComboBox {
    Q_OBJECT

public:
    explicit iCalCalendarPop(QWidget* parent = nullptr);

    // Keeps the rows as they are.
    void init(const QString& name) { (void)name; }

signals:
    void Change();
};

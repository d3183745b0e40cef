#pragma once

#include <QWidget>

// Shows one page of a rendered report PDF.
class PDFCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PDFCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
};

#pragma once

#include <QFont>
#include <QString>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QEvent;
class QObject;
class QWidget;

// What the pages of the invoice setup window share in building and
// watching their controls.
namespace InvoiceSetupControls {

// The widget's font two points smaller (kept as it is at 2 points or less).
[[nodiscard]] QFont SmallFont(const QWidget* widget);
// A check box with the caption, in the small font when asked, with the tip
// when one is given.
[[nodiscard]] QCheckBox* Box(const QString& caption, bool small, QWidget* parent, const QString& tip = {});
// A key typed into the invoice number (date false) or a date field (date
// true) that the field refuses: anything but digits and, in a date, the
// date separator. The refusal beeps. Editing and Ctrl keys pass.
bool RefusesKey(const QEvent* event, bool date);
// Gives each control its name, by which tests find it.
void Name(std::initializer_list<std::pair<QObject*, const char*>> controls);

} // namespace InvoiceSetupControls

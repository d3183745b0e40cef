/*
 * Builds, names and key-filters controls for the setup pages through small helper functions that
 * keep no state of their own.
 */
#include "invoices/InvoiceSetupControls.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/UtilitiesDates.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <initializer_list>
#include <utility>

namespace InvoiceSetupControls {

QFont SmallFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() > 2 ? font.pointSizeF() - 2 : font.pointSizeF());
    return font;
}

QCheckBox* Box(const QString& caption, bool small, QWidget* parent, const QString& tip)
{
    auto* box = new QCheckBox(caption, parent);
    if (small)
        box->setFont(SmallFont(box));
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

bool RefusesKey(const QEvent* event, bool date)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that type no character pass: arrows carry no text, Backspace is code 8 and Delete 127,
    // and Ctrl+V passes by its modifier, so editing goes on working in a restricted field.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127 ||
        (key->modifiers() & Qt::ControlModifier))
        return false;
    const QString allowed = QStringLiteral("0123456789") + (date ? Utilities::GetDateSeparator() : QString());
    if (allowed.contains(text.at(0)))
        return false;
    Globals::CurrentPrompter().Beep();
    // True tells the caller to swallow the event; nothing here stops the key from reaching the
    // field.
    return true;
}

void Name(std::initializer_list<std::pair<QObject*, const char*>> controls)
{
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

} // namespace InvoiceSetupControls

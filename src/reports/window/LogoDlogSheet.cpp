/*
 * Asks for a scale in percent in a small modal sheet and hands back the number, or nothing when it
 * is cancelled. Init builds the sheet, runs it and reads the field after OK. Typed keys pass
 * through eventFilter before the field sees them, which gives the beep, while the field's
 * validator limits what text it can take.
 */
#include "reports/window/LogoDlogSheet.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LogoDlogSheet::LogoDlogSheet(int percent, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Report Graphic"));
    // Window-modal blocks only the parent's window, so without a parent the sheet blocks the whole
    // application instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Up to four digits, so 9999 is the largest number that can be typed. The empty text also
    // matches, so the field can be cleared.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_field));
    m_field->setText(QString::number(percent));
    m_field->selectAll();
    m_field->setMinimumWidth(80);
    m_field->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_field);
    row->addWidget(new QLabel(tr("%"), this));
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Scale graphic:"), this), 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this,
            [this] { TrailHandler("LogoDlogSheet.OKCancelCC1.HandleOKPress", [&] { accept(); }); });
    connect(m_buttons, &QDialogButtonBox::rejected, this,
            [this] { TrailHandler("LogoDlogSheet.OKCancelCC1.HandleCancelPress", [&] { reject(); }); });
}

bool LogoDlogSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    return TrailHandler("LogoDlogSheet.ef.KeyDown", [&] {
        // False passes the key on to the field as usual; true, after the beep, stops it there.
        if (!DialogParts::RefusedByDigitsOnly(*static_cast<QKeyEvent*>(event)))
            return false;
        Globals::CurrentPrompter().Beep();
        return true;
    });
}

int LogoDlogSheet::Percent() const
{
    // An empty text fails to convert and toInt then gives 0, so an OK on an empty field answers 0
    // rather than nothing.
    return m_field->text().toInt();
}

std::optional<int> LogoDlogSheet::Init(int percent, QWidget* parent)
{
    return Trail("LogoDlogSheet.Init", [&]() -> std::optional<int> {
        LogoDlogSheet sheet(percent, parent);
        if (sheet.exec() != QDialog::Accepted)
            return std::nullopt;
        // Read while the sheet still exists; it is destroyed on return.
        return sheet.Percent();
    });
}

#include "transfer/LEDESExportPrefsCC.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

LEDESExportPrefsCC::LEDESExportPrefsCC(QWidget* parent) : ExportPrefsClass(parent)
{
    setObjectName(QStringLiteral("LEDESExportPrefsCC"));
    setMinimumSize(305, 150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    m_label = new QLabel(QStringLiteral("Firm ID:"), this);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("FirmIDEF"));
    m_field->setTabChangesFocus(true);
    m_field->setMinimumWidth(265);
    m_field->setFixedHeight(48);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_field->installEventFilter(this);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    layout->addStretch();

    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        TrailHandler("LEDESExportPrefsCC.FirmIDEF.TextChange", [&] {
            // Kept as typed or pasted, line breaks included.
            const QString text = m_field->toPlainText();
            Prefs::StringPrefs(Prefs::kLedesFirmId) = text;
            SetResult(text);
            NotifyAll();
        });
    });
}

bool LEDESExportPrefsCC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bool consumed = false;
            TrailHandler("LEDESExportPrefsCC.FirmIDEF.KeyDown", [&] {
                SetResult(kKeyDown);
                NotifyAll();
                consumed = true;
            });
            // A key whose report failed goes on to the field.
            if (consumed)
                return true;
        }
    }
    return ExportPrefsClass::eventFilter(watched, event);
}

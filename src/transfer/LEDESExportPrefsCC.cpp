#include "transfer/LEDESExportPrefsCC.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

LEDESExportPrefsCC::LEDESExportPrefsCC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LEDESExportPrefsCC"));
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
            const QString text = m_field->toPlainText();
            Prefs::StringPrefs(Prefs::kLedesFirmId) = text;
            emit FirmIDChanged(text);
        });
    });
}

bool LEDESExportPrefsCC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TrailHandler("LEDESExportPrefsCC.FirmIDEF.KeyDown", [&] { emit ReturnPressed(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

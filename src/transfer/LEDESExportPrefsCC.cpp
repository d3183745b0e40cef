#include "transfer/LEDESExportPrefsCC.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LEDESExportPrefsCC::LEDESExportPrefsCC(QWidget* parent) : ExportPrefsClass(parent)
{
    setObjectName(QStringLiteral("LEDESExportPrefsCC"));
    setMinimumSize(305, 150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    m_label = new QLabel(QStringLiteral("Firm ID:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FirmIDEF"));
    m_field->setMinimumWidth(265);
    m_field->installEventFilter(this);
    m_label->setBuddy(m_field);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    layout->addSpacing(10);
    m_original = new QCheckBox(QStringLiteral("Original classifications (PT, AS, OC, LA, OT)"), this);
    m_original->setObjectName(QStringLiteral("OriginalClassificationsCB"));
    m_original->setToolTip(QStringLiteral("Write the original LEDES 1998B timekeeper classifications instead of "
                                          "the revised ones, for a receiver that asks for them."));
    {
        const QSignalBlocker quiet(m_original);
        m_original->setChecked(Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications));
    }
    layout->addWidget(m_original);
    layout->addStretch();

    connect(m_original, &QCheckBox::toggled, this, [](bool on) {
        TrailHandler("LEDESExportPrefsCC.OriginalClassificationsCB.Action",
                     [&] { Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) = on; });
    });

    connect(m_field, &QLineEdit::textChanged, this, [this] {
        TrailHandler("LEDESExportPrefsCC.FirmIDEF.TextChange", [&] {
            // Kept as typed or pasted.
            const QString text = m_field->text();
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

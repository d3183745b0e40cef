#include "reports/window/TemplateSaverSheet.h"

#include "core/Trail.h"
#include "ui/QMIconCanvas.h"
#include "ui/DialogParts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QPointer<TemplateSaverSheet>& sharedTemplateSaverSheet()
{
    static QPointer<TemplateSaverSheet> sheet;
    return sheet;
}

} // namespace

TemplateSaverSheet::TemplateSaverSheet(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Save Template"));
    setWindowModality(Qt::WindowModal);

    m_icon = new QMIconCanvas(this);
    m_icon->SetItem({});
    m_icon->SetType(QStringLiteral("note"));
    m_icon->setFixedSize(64, 64);

    m_text = new QLabel(tr("Do you want to save changes to this report template?"), this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumSize(319, 57);

    const char* captions[3] = {QT_TR_NOOP("Yes"), QT_TR_NOOP("No"), QT_TR_NOOP("Save to new file")};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(tr(captions[i]), this);
        // Return belongs to "Yes" alone, whichever button has the focus.
        m_buttons[i]->setAutoDefault(false);
        connect(m_buttons[i], &QPushButton::clicked, this,
                [this, i] { TrailHandler("TemplateSaverSheet:pb:Action", [&] { press(i); }); });
    }
    m_buttons[kYes]->setDefault(true);
    m_buttons[kYes]->setMinimumWidth(69);
    m_buttons[kNo]->setMinimumWidth(69);
    m_buttons[kSaveToNewFile]->setMinimumWidth(127);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 14, 20, 19);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(24);
    grid->addWidget(m_icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_text, 0, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_buttons[kSaveToNewFile]);
    row->addStretch(1);
    row->addWidget(m_buttons[kNo]);
    row->addWidget(m_buttons[kYes]);
    grid->addLayout(row, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_buttons[kYes], m_buttons[kNo]);
    setTabOrder(m_buttons[kNo], m_buttons[kSaveToNewFile]);
}

TemplateSaverSheet* TemplateSaverSheet::Shared(QWidget* parent)
{
    QPointer<TemplateSaverSheet>& shared = sharedTemplateSaverSheet();
    if (!shared)
        shared = new TemplateSaverSheet(parent);
    return shared;
}

TemplateSaverSheet* TemplateSaverSheet::Ask(QWidget* parent, bool offerNewFile, std::function<void(int)> onAnswer)
{
    return Trail("TemplateSaverSheet:Init", [&] {
        TemplateSaverSheet* sheet = Shared(parent);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->Prepare(offerNewFile);
        connect(sheet, &QDialog::finished, sheet, [onAnswer = std::move(onAnswer)](int answer) {
            if (onAnswer)
                TrailHandler("TemplateSaverSheet:pb:Action", [&] { onAnswer(answer); });
        });
        DialogParts::OpenModal(sheet, parent);
        return sheet;
    });
}

void TemplateSaverSheet::Prepare(bool offerNewFile)
{
    Trail("TemplateSaverSheet:Init", [&] {
        m_buttons[kSaveToNewFile]->setVisible(offerNewFile);
        m_answered = false;
        setResult(kYes);
    });
}

bool TemplateSaverSheet::NewFileShown() const
{
    return !m_buttons[kSaveToNewFile]->isHidden();
}

QPushButton* TemplateSaverSheet::pb(int index) const
{
    return index >= 0 && index < 3 ? m_buttons[index] : nullptr;
}

std::optional<int> TemplateSaverSheet::AnswerForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                                    bool newFileShown)
{
    const Qt::KeyboardModifiers plain = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    Q_UNUSED(newFileShown);
    if (key == Qt::Key_Escape && plain == Qt::NoModifier)
        return CancelAnswer();
    if (key == Qt::Key_Period && plain == Qt::ControlModifier)
        return CancelAnswer();
    if (plain != Qt::NoModifier)
        return std::nullopt;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return kYes;
    // The first letter of "No", in either case.
    if (text.compare(QStringLiteral("n"), Qt::CaseInsensitive) == 0 || (text.isEmpty() && key == Qt::Key_N))
        return kNo;
    return std::nullopt;
}

void TemplateSaverSheet::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> answer = TrailHandler("TemplateSaverSheet:KeyDown", [&] {
        return AnswerForKey(event->key(), event->modifiers(), event->text(), NewFileShown());
    });
    if (answer) {
        QPushButton* button = pb(*answer);
        if (!button)
            press(*answer);
        else if (!button->isHidden() && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    // Nothing else closes the sheet: other keys go to the focused control
    // (Space presses a focused button) or nowhere.
    event->ignore();
}

void TemplateSaverSheet::accept()
{
    press(kYes);
}

void TemplateSaverSheet::reject()
{
    press(CancelAnswer());
}

void TemplateSaverSheet::closeEvent(QCloseEvent* event)
{
    // The question has no close box: it ends through its buttons alone.
    if (!m_answered)
        event->ignore();
    else
        ModalTypeWindow::closeEvent(event);
}

void TemplateSaverSheet::press(int index)
{
    if (m_answered)
        return;
    m_answered = true;
    // The next question gets a sheet of its own.
    if (sharedTemplateSaverSheet() == this)
        sharedTemplateSaverSheet() = nullptr;
    done(index);
}

#include "reports/window/TextFontWin.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/OKCancelCC.h"
#include "ui/WindowPlacement.h"
#include "ui/DialogParts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<TextFontWin>& sharedTextFontWin()
{
    static QPointer<TextFontWin> window;
    return window;
}

} // namespace

TextFontWin::TextFontWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Font"));

    m_labels[0] = new QLabel(tr("Font:"), this);
    m_labels[1] = new QLabel(tr("Size:"), this);
    for (int i = 0; i < 2; ++i) {
        m_menus[i] = new QComboBox(this);
        m_labels[i]->setBuddy(m_menus[i]);
        connect(m_menus[i], &QComboBox::currentIndexChanged, this,
                [this] { TrailHandler("TextFontWin.pm_Change", [&] { pmChange(); }); });
    }
    m_menus[0]->setMinimumWidth(166);
    m_menus[1]->setMinimumWidth(82);
    m_btns = new OKCancelCC(this);
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("TextFontWin.btns_HandleOKPress", [&] { okPress(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("TextFontWin.btns_HandleCancelPress", [&] { reject(); }); });

    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 19, 20, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(7);
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(m_menus[0], 1, 0);
    grid->addWidget(m_labels[1], 0, 1);
    grid->addWidget(m_menus[1], 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->addLayout(grid);
    column->addSpacing(12);
    column->addWidget(m_btns);
    column->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_menus[0], m_menus[1]);
    setTabOrder(m_menus[1], m_btns->OKBtn());
    m_choice = std::make_unique<TextFontChoice>(QString(), 0, QStringList(), QString());
}

TextFontWin::~TextFontWin() = default;

TextFontWin* TextFontWin::Shared(QWidget* parent)
{
    QPointer<TextFontWin>& shared = sharedTextFontWin();
    if (!shared)
        shared = new TextFontWin(parent);
    return shared;
}

TextFontWin* TextFontWin::Ask(QWidget* parent, const QString& font, int size,
                              std::function<void(std::optional<Answer>)> onAnswer)
{
    return Trail("TextFontWin.init", [&] {
        TextFontWin* window = Shared(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Prepare(font, size);
        connect(window, &QDialog::finished, window, [window, onAnswer = std::move(onAnswer)] {
            if (onAnswer)
                TrailHandler("TextFontWin.init", [&] { onAnswer(window->Result()); });
        });
        DialogParts::OpenModal(window, parent);
        return window;
    });
}

std::optional<TextFontWin::Answer> TextFontWin::Run(QWidget* parent, const QString& font, int size)
{
    return Trail("TextFontWin.init", [&] {
        QPointer<TextFontWin> window = Shared(parent);
        window->Prepare(font, size);
        window->exec();
        if (!window)
            return std::optional<Answer>();
        const std::optional<Answer> answer = window->Result();
        window->deleteLater();
        return answer;
    });
}

void TextFontWin::Prepare(const QString& font, int size)
{
    Trail("TextFontWin.Setup", [&] {
        m_choice = std::make_unique<TextFontChoice>(font, size, QFontDatabase::families(),
                                                    QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        m_result.reset();
        m_loading = true;
        m_menus[0]->clear();
        m_menus[0]->addItems(m_choice->Fonts());
        m_menus[0]->setCurrentIndex(m_choice->FontRow());
        m_menus[1]->clear();
        for (int value : m_choice->Sizes())
            m_menus[1]->addItem(QString::number(value));
        m_menus[1]->setCurrentIndex(m_choice->SizeRow());
        m_loading = false;
        pmChange();
    });
}

QLabel* TextFontWin::st(int index) const
{
    return index >= 0 && index < 2 ? m_labels[index] : nullptr;
}

QComboBox* TextFontWin::pm(int index) const
{
    return index >= 0 && index < 2 ? m_menus[index] : nullptr;
}

void TextFontWin::pmChange()
{
    if (m_loading)
        return;
    m_btns->EnableOKBtn(m_choice->OKEnabled(m_menus[0]->currentIndex(), m_menus[1]->currentIndex()));
}

void TextFontWin::okPress()
{
    const std::optional<Answer> answer = m_choice->AnswerFor(m_menus[0]->currentIndex(), m_menus[1]->currentIndex());
    if (!answer)
        return;
    m_result = answer;
    accept();
}

QPoint TextFontWin::OpeningPlace(int left, int top)
{
    return {left <= 0 ? 100 : left, top < 40 ? 60 : top};
}

void TextFontWin::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        TrailHandler("TextFontWin.Event_Open", [&] {
            const QPoint place = OpeningPlace(Prefs::ShortPrefs(kLeftPref),
                                              Prefs::ShortPrefs(kTopPref));
            Prefs::ShortPrefs(kLeftPref) = place.x();
            Prefs::ShortPrefs(kTopPref) = place.y();
            WindowPlacement::PlaceAt(*this, place);
        });
    }
    ModalTypeWindow::showEvent(event);
}

void TextFontWin::done(int r)
{
    // Cancel, Escape and a close request leave no answer.
    if (r != QDialog::Accepted)
        m_result.reset();
    if (isVisible()) {
        TrailHandler("TextFontWin.Event_Close", [&] {
            const QPoint place = WindowPlacement::KeptPlace(*this);
            Prefs::ShortPrefs(kLeftPref) = place.x();
            Prefs::ShortPrefs(kTopPref) = place.y();
        });
    }
    if (sharedTextFontWin() == this)
        sharedTextFontWin() = nullptr;
    ModalTypeWindow::done(r);
}

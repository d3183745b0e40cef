#include "lists/ListChooserDlg.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/ListItemInterface.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "lists/ListChoices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Captions {
    QString title;
    QString prompt;
};

Captions captionsFor(const QString& kind, const QString& filter)
{
    const QString name = ListModel::ListTypeName(kind);
    if (name == QStringLiteral("Project"))
        return {QStringLiteral("Select ") + Globals::ProjStr(1), QStringLiteral("Choose a ") + Globals::ProjStr(0)};
    if (name == QStringLiteral("Category"))
        return {QStringLiteral("Select category"), QStringLiteral("Choose a billing category")};
    if (name == QStringLiteral("Employee"))
        return {QStringLiteral("Select Timekeeper"), filter.isEmpty() ? QStringLiteral("Select a Timekeeper") : filter};
    return {QStringLiteral("Select client"), QStringLiteral("Choose a client")};
}

} // namespace

ListChooserDlg::ListChooserDlg(const QString& kind, const QString& selectName, const QString& filter,
                               QWidget* parent)
    : QDialog(parent)
    , m_kind(ListModel::ListTypeName(kind))
    , m_proxy(new ChoiceFilterProxy(this))
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
{
    const Captions captions = captionsFor(kind, filter);
    setWindowTitle(captions.title);
    m_prompt->setText(captions.prompt);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(300, 240);

    // Only the four kinds are chosen here; any other lists nothing.
    const bool known = m_kind == QStringLiteral("Client") || m_kind == QStringLiteral("Project") ||
                       m_kind == QStringLiteral("Category") || m_kind == QStringLiteral("Employee");
    m_ready = known && ListChoices::Prepare(*m_proxy, m_kind, m_kind == QStringLiteral("Employee") ? QString() : filter);
    if (m_ready) {
        m_list->setModel(m_proxy);
        const int row = std::max(ListChoices::RowOfText(*m_proxy, selectName), 0);
        if (m_proxy->rowCount() > 0)
            m_list->setCurrentIndex(m_proxy->index(row, 0));
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Choose"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

ListChooserDlg::~ListChooserDlg() = default;

QString ListChooserDlg::Prompt() const { return m_prompt->text(); }

std::shared_ptr<ListItemInterface> ListChooserDlg::Chosen() const
{
    return Trail("ListChooserDlg.Chosen", [&]() -> std::shared_ptr<ListItemInterface> {
        const QModelIndex current = m_list->currentIndex();
        QMDFiles* files = QMDFiles::Instance();
        if (!m_ready || !current.isValid() || !m_list->selectionModel()->isSelected(current) || !files)
            return nullptr;
        return files->FindItemByID(m_kind, current.data(ListModel::IdRole).toInt());
    });
}

std::shared_ptr<ListItemInterface> ListChooserDlg::init(const QString& kind, const QString& selectName,
                                                        const QString& filter)
{
    return Trail("ListChooserDlg.init", [&]() -> std::shared_ptr<ListItemInterface> {
        ListChooserDlg dialog(kind, selectName, filter);
        if (!dialog.Ready()) {
            const QString name = ListModel::ListTypeName(kind);
            if (name == QStringLiteral("Project") || name == QStringLiteral("Category"))
                Globals::CurrentPrompter().Beep();
            return nullptr;
        }
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return dialog.Chosen();
    });
}

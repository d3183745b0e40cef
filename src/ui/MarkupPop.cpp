#include "ui/MarkupPop.h"

#include "core/Trail.h"

#include <QSignalBlocker>

namespace {

MarkupPop::MarkupSource& markupSource()
{
    static MarkupPop::MarkupSource source;
    return source;
}

std::vector<MarkupChoice> storedMarkups()
{
    return markupSource() ? markupSource()() : std::vector<MarkupChoice>{};
}

} // namespace

void MarkupPop::SetMarkupSource(MarkupSource source)
{
    markupSource() = std::move(source);
}

MarkupPop::MarkupPop(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &MarkupPop::onIndexChanged);
}

void MarkupPop::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    if (!m_built)
        BuildList();
}

void MarkupPop::BuildList()
{
    Trail("MarkupPop.BuildList", [&] {
        m_built = true;
        // The first choice and the owner's Open happen before choices count.
        m_inited = false;
        {
            const QSignalBlocker blocker(this);
            clear();
            addItem(QStringLiteral("No markup"));
            const std::vector<MarkupChoice> markups = storedMarkups();
            if (!markups.empty())
                insertSeparator(count());
            for (const MarkupChoice& markup : markups)
                addItem(markup.name, markup.id);
        }
        setCurrentIndex(0);
        emit Open();
        m_inited = true;
    });
}

void MarkupPop::HandleChoice(int index)
{
    Trail("MarkupPop.HandleChoice", [&] {
        if (index < 0)
            return;
        const QVariant tag = itemData(index);
        // "No markup" carries no id and adds nothing to the charges.
        if (!tag.isValid()) {
            m_percentage = 0;
            return;
        }
        const int id = tag.toInt();
        for (const MarkupChoice& markup : storedMarkups()) {
            if (markup.id == id) {
                m_percentage = markup.percent;
                return;
            }
        }
    });
}

void MarkupPop::onIndexChanged(int index)
{
    TrailHandler("MarkupPop.Change", [&] {
        if (!m_inited)
            return;
        HandleChoice(index);
        markupListName = itemText(index);
        emit Change();
    });
}

void MarkupPop::init(const QString& name)
{
    Trail("MarkupPop.init", [&] {
        for (int row = 0; row < count(); ++row) {
            if (QString::compare(itemText(row), name, Qt::CaseInsensitive) == 0)
                setCurrentIndex(row);
        }
    });
}

void MarkupPop::SetList(const QString& name)
{
    Trail("MarkupPop.SetList", [&] {
        m_inited = true;
        if (name.isEmpty())
            return;
        for (int row = 0; row < count(); ++row) {
            if (QString::compare(itemText(row), name, Qt::CaseInsensitive) == 0) {
                setCurrentIndex(row);
                break;
            }
        }
        markupListName = name;
    });
}

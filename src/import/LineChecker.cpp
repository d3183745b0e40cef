#include "import/LineChecker.h"

#include "import/ImportDictionaries.h"
#include "import/LineColumnContainer.h"
#include "import/LineData.h"

namespace {

void addOnce(QStringList& list, const QString& name)
{
    if (!list.contains(name, Qt::CaseInsensitive))
        list << name;
}

void addOnce(QList<MissingProject>& list, const QString& client, const QString& project)
{
    for (const MissingProject& known : std::as_const(list)) {
        if (known.client.compare(client, Qt::CaseInsensitive) == 0
            && known.project.compare(project, Qt::CaseInsensitive) == 0)
            return;
    }
    list.append({client, project});
}

} // namespace

LineChecker::LineChecker(const LineColumnContainer& map, const ImportDictionaries& lists, QString standardRateName)
    : m_map(map), m_lists(lists), m_standardRateName(std::move(standardRateName))
{
}

void LineChecker::CheckHeader(const LineHeader& header, LineHeader::Label label, MissingItems& missing) const
{
    switch (label) {
    case LineHeader::Label::Client:
        if (m_lists.Client(header.ClientName) == 0)
            addOnce(missing.clients, header.ClientName);
        break;
    case LineHeader::Label::Project:
        if (m_lists.Project(header.ClientName, header.Project) == 0)
            addOnce(missing.projects, header.ClientName, header.Project);
        break;
    case LineHeader::Label::User:
        if (!m_lists.HasTimekeeper(header.UserName))
            addOnce(missing.timekeepers, header.UserName);
        break;
    case LineHeader::Label::None:
    case LineHeader::Label::Other:
        break;
    }
}

void LineChecker::CheckLineForValidEntries(const QList<QStringView>& fields, MissingItems& missing) const
{
    const int column = m_map.catCol;
    if (column < 0 || column >= fields.size())
        return;
    if (m_lists.Category(fields.at(column).toString()))
        return;
    checkCategory(fields.at(column), missing, LineData::IsExpenseLine(fields, m_map));
}

void LineChecker::CheckLineForValidEntries(QStringView line, MissingItems& missing)
{
    const int column = m_map.catCol;
    if (column < 0)
        return;
    qsizetype from = 0;
    for (int i = 0; i < column; ++i) {
        from = line.indexOf(QLatin1Char('\t'), from);
        if (from < 0)
            return;
        ++from;
    }
    qsizetype to = line.indexOf(QLatin1Char('\t'), from);
    const QStringView name = line.mid(from, to < 0 ? line.size() - from : to - from);
    if (!m_lastFound.isNull() && name == m_lastFound)
        return;
    if (m_lists.Category(name.toString())) {
        m_lastFound = name.toString();
        return;
    }
    (void)checkCategory(name, missing, LineData::IsExpenseLine(line.split(QLatin1Char('\t')), m_map));
}

bool LineChecker::checkCategory(QStringView field, MissingItems& missing, bool expense) const
{
    const QString name = field.toString();
    if (m_lists.Category(name))
        return true;
    if (name.compare(m_standardRateName, Qt::CaseInsensitive) != 0) {
        addOnce(missing.categories, name);
        if (expense)
            addOnce(missing.expenseCategories, name);
    }
    return false;
}

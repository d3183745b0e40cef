#include "import/LineChecker.h"

#include "import/ImportDictionaries.h"
#include "import/LineColumnContainer.h"

namespace {

void addOnce(QStringList& list, const QString& name)
{
    if (!list.contains(name, Qt::CaseInsensitive))
        list << name;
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
            addOnce(missing.projects, header.ProjectKey());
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
    checkCategory(fields.at(column), missing);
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
    if (checkCategory(name, missing))
        m_lastFound = name.toString();
}

bool LineChecker::checkCategory(QStringView field, MissingItems& missing) const
{
    const QString name = field.toString();
    if (m_lists.Category(name))
        return true;
    if (name.compare(m_standardRateName, Qt::CaseInsensitive) != 0)
        addOnce(missing.categories, name);
    return false;
}

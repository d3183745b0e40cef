#include "import/LineColumnContainer.h"

namespace {

int column(const QStringList& fields, QLatin1StringView title)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(title, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool LineColumnContainer::AssignInputColumns(const QStringList& fields)
{
    dateCol = column(fields, QLatin1StringView("Date"));
    catCol = column(fields, QLatin1StringView("Category"));
    noteCol = column(fields, QLatin1StringView("Notes"));
    hourCol = column(fields, QLatin1StringView("Hours"));
    chargeCol = column(fields, QLatin1StringView("Charges"));
    MarkupCol = column(fields, QLatin1StringView("Markup"));
    taxCol = column(fields, QLatin1StringView("Tax 1"));
    Tax2Col = column(fields, QLatin1StringView("Tax 2"));
    Tax3Col = column(fields, QLatin1StringView("Tax 3"));
    netCol = column(fields, QLatin1StringView("Net"));
    rateCol = column(fields, QLatin1StringView("Billing rate"));
    WriteoffCol = column(fields, QLatin1StringView("Writeoff"));
    TypeCol = column(fields, QLatin1StringView("Type"));
    IDCol = column(fields, QLatin1StringView("ID"));
    ATRCol = column(fields, QLatin1StringView("ATR"));
    timekeeperCol = column(fields, QLatin1StringView("Timekeeper"));
    if (taxCol < 0)
        taxCol = column(fields, QLatin1StringView("Tax"));
    return IDCol >= 0;
}

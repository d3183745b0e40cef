#include "preferences/InvoiceCategoryRename.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/DBOps.h"

#include <QStringList>

InvoiceCategoryRename::InvoiceCategoryRename()
    : m_writtenName(Prefs::StringPrefs(Prefs::kInvoiceCategoryName))
{
}

bool InvoiceCategoryRename::Changed() const
{
    return Prefs::StringPrefs(Prefs::kInvoiceCategoryName).compare(m_writtenName, Qt::CaseInsensitive) != 0;
}

QString InvoiceCategoryRename::Run()
{
    return Run(dynamic_cast<DataDBBase*>(DBOps::DataDB()));
}

QString InvoiceCategoryRename::Run(DataDBBase* database)
{
    return Trail("InvoiceCategoryRename.Run", [&]() -> QString {
        if (!database || (!Changed() && !m_checking))
            return {};
        const QString name = Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
        const DataDBBase::InvoiceCategoryCheck check = database->CheckInvoiceCategory();
        if (!check.failed) {
            m_failureTold = false;
            m_writtenName = name;
            m_checking = true;
            return Report(check);
        }
        // Every deactivation of the window tries again; the user hears of
        // one name's failure once.
        if (m_failureTold && m_failureToldFor == check.name)
            return {};
        m_failureTold = true;
        m_failureToldFor = check.name;
        return Report(check);
    });
}

QString InvoiceCategoryRename::Report(const DataDBBase::InvoiceCategoryCheck& check)
{
    if (check.failed) {
        QString message =
            QStringLiteral("The invoice category could not be renamed \u201C%1\u201D in the data file.").arg(check.name);
        if (!check.failure.isEmpty())
            message += QStringLiteral(" (%1)").arg(check.failure);
        return message + QStringLiteral(" Nothing in the data file was changed; the rename is tried again when the "
                                         "preferences are saved and when the data file is next opened.");
    }
    if (check.renamedTo.isEmpty())
        return {};
    QStringList quoted;
    for (const QString& name : check.renamedTo)
        quoted << QStringLiteral("\u201C%1\u201D").arg(name);
    return QStringLiteral("Other billing categories were named \u201C%1\u201D, the invoice category's new name. "
                          "They were renamed %2.")
        .arg(check.name, quoted.join(QStringLiteral(", ")));
}

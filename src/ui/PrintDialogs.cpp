#include "ui/PrintDialogs.h"

#include "core/PageSetupText.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtPrintDialogs final : public PrintDialogs {
public:
    QString PageSetup(const QString& setupText, QWidget* parent) override
    {
        QPrinter printer;
        QPageLayout layout = printer.pageLayout();
        if (PageSetupText::ToLayout(setupText, layout))
            printer.setPageLayout(layout);
        else
            printer.setPageSize(QPageSize(PageSetupText::LocalePaper()));
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return PageSetupText::FromLayout(printer.pageLayout());
    }

    bool Print(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<PrintDialogs>& installed()
{
    static std::unique_ptr<PrintDialogs> dialogs = std::make_unique<QtPrintDialogs>();
    return dialogs;
}

} // namespace

std::unique_ptr<PrintDialogs> PrintDialogs::Set(std::unique_ptr<PrintDialogs> dialogs)
{
    std::unique_ptr<PrintDialogs> previous = std::move(installed());
    installed() = dialogs ? std::move(dialogs) : std::make_unique<QtPrintDialogs>();
    return previous;
}

PrintDialogs& PrintDialogs::Current()
{
    return *installed();
}

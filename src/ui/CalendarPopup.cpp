#include "ui/CalendarPopup.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QDialog>
#include <QVBoxLayout>

namespace CalendarPopup {

QDate Pick(const QDate& start, QWidget* parent)
{
    QDialog dialog(parent, Qt::Popup);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    QDate chosen;
    QObject::connect(calendar, &QCalendarWidget::clicked, &dialog, [&](const QDate& date) {
        chosen = date;
        dialog.accept();
    });
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, [&](const QDate& date) {
        chosen = date;
        dialog.accept();
    });
    dialog.resize(qMax(180, dialog.sizeHint().width()), qMax(215, dialog.sizeHint().height()));
    dialog.move(QCursor::pos());
    return dialog.exec() == QDialog::Accepted ? chosen : QDate();
}

} // namespace CalendarPopup

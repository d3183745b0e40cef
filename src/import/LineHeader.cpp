#include "import/LineHeader.h"

#include <array>

LineHeader::Label LineHeader::HandleHeaderLine(const QString& line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return Label::None;
    const QStringView label = QStringView(line).left(tab);
    const qsizetype next = line.indexOf(QLatin1Char('\t'), tab + 1);
    const QString value = (next < 0 ? line.mid(tab + 1) : line.mid(tab + 1, next - tab - 1)).trimmed();

    struct Slot {
        QLatin1StringView label;
        QString LineHeader::*value;
        Label kind;
    };
    static const std::array<Slot, 10> kLabels{{
        {QLatin1StringView("Client:"), &LineHeader::ClientName, Label::Client},
        {QLatin1StringView("User:"), &LineHeader::UserName, Label::User},
        {QLatin1StringView("Project:"), &LineHeader::Project, Label::Project},
        {QLatin1StringView("Client code:"), &LineHeader::ClientCode, Label::Other},
        {QLatin1StringView("Job #:"), &LineHeader::JobNum, Label::Other},
        {QLatin1StringView("Estimate:"), &LineHeader::Estimate, Label::Other},
        {QLatin1StringView("PO #:"), &LineHeader::POnum, Label::Other},
        {QLatin1StringView("Custom field:"), &LineHeader::Custom, Label::Other},
        {QLatin1StringView("Contact:"), &LineHeader::Contact, Label::Other},
        {QLatin1StringView("Address:"), &LineHeader::Address, Label::Other},
    }};
    for (const Slot& slot : kLabels) {
        if (label.compare(slot.label, Qt::CaseInsensitive) == 0) {
            this->*slot.value = value;
            return slot.kind;
        }
    }
    return Label::None;
}

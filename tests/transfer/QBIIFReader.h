#pragma once

// A reader of QuickBooks IIF files written from the format QuickBooks
// documents (tab-delimited sections, each opened by its "!" header line),
// for the tests of the files the program writes for it.

#include "platform/TextEncoding.h"
#include "transfer/QBListFile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// An IIF file read back as QuickBooks reads it: one encoding (Windows-1252,
// no byte-order mark), CR LF after every line and nowhere else, the six
// sections in their order, every record as long as its section's header,
// no line starting with "!" but a header, copied records exactly as the
// list file has them, and every activity's job, employee and item listed
// in the file. Gives each section's records; adds a failure for each rule
// broken.
inline std::map<QString, std::vector<QStringList>> ReadQBIIF(const QByteArray& bytes, const QBListFile& list)
{
    std::map<QString, std::vector<QStringList>> sections;
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "byte-order mark";
    const QString text = TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes);
    // UTF-8 read as Windows-1252 shows as these pairs.
    EXPECT_FALSE(text.contains(QString::fromUtf8("\u00c3")) || text.contains(QString::fromUtf8("\u00c2")))
        << "UTF-8 inside";
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    const QStringList order{QStringLiteral("TIMERHDR"), QStringLiteral("CUST"), QStringLiteral("EMP"),
                            QStringLiteral("CLASS"), QStringLiteral("INVITEM"), QStringLiteral("TIMEACT")};
    QStringList headersSeen;
    QStringList header;
    for (const QString& line : std::as_const(lines)) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('!'))) {
            header = fields;
            headersSeen << fields.at(0).mid(1);
            continue;
        }
        if (header.isEmpty()) {
            ADD_FAILURE() << "a record before any header";
            continue;
        }
        EXPECT_EQ(fields.at(0), header.at(0).mid(1)) << "record outside its section";
        EXPECT_EQ(fields.size(), header.size()) << "fields against the header";
        if (fields.at(0) == QLatin1String("CUST") || fields.at(0) == QLatin1String("INVITEM") ||
            fields.at(0) == QLatin1String("CLASS")) {
            const QBListFile::Record* listed =
                fields.at(0) == QLatin1String("INVITEM") ? list.GetItemListings(fields.value(1))
                : fields.at(0) == QLatin1String("CUST")  ? list.FindJob(fields.value(1).section(QLatin1Char(':'), 0, 0),
                                                                        fields.value(1).section(QLatin1Char(':'), 1))
                                                         : nullptr;
            if (fields.at(0) != QLatin1String("CLASS")) {
                EXPECT_TRUE(listed && listed->Line() == line) << "not copied from the list file";
            }
        }
        sections[fields.at(0)].push_back(fields);
    }
    EXPECT_EQ(headersSeen, order);
    EXPECT_EQ(lines.value(0), QBListFile::kTimerHeader);
    // QuickBooks takes an activity only with its job, employee and item.
    const auto named = [&](const QString& type, const QString& name) {
        for (const QStringList& record : sections[type]) {
            if (record.value(1).compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // The timer import's own forms: DATE as MM/DD/YYYY, DURATION as hours,
    // a colon and two digits of minutes.
    static const QRegularExpression kIIFDate(QStringLiteral("^(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])/[0-9]{4}$"));
    static const QRegularExpression kIIFDuration(QStringLiteral("^-?[0-9]+:[0-5][0-9]$"));
    if (!sections[QStringLiteral("TIMEACT")].empty()) {
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^!TIMEACT\t"))),
                  QStringList{QStringLiteral(
                      "!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\tXFERTOPAYROLL\tBILLINGSTATUS")});
    }
    for (const QStringList& activity : sections[QStringLiteral("TIMEACT")]) {
        EXPECT_TRUE(kIIFDate.match(activity.value(1)).hasMatch()) << "DATE " << activity.value(1).toStdString();
        EXPECT_TRUE(kIIFDuration.match(activity.value(6)).hasMatch()) << "DURATION " << activity.value(6).toStdString();
        EXPECT_TRUE(named(QStringLiteral("CUST"), activity.value(2))) << activity.value(2).toStdString();
        EXPECT_TRUE(named(QStringLiteral("EMP"), activity.value(3))) << activity.value(3).toStdString();
        EXPECT_TRUE(named(QStringLiteral("INVITEM"), activity.value(4))) << activity.value(4).toStdString();
    }
    return sections;
}

// The minutes of a DURATION as the timer import reads "h:mm".
inline int qbDurationMinutes(const QString& duration)
{
    const bool negative = duration.startsWith(QLatin1Char('-'));
    const QStringList parts = duration.mid(negative ? 1 : 0).split(QLatin1Char(':'));
    const int minutes = parts.value(0).toInt() * 60 + parts.value(1).toInt();
    return negative ? -minutes : minutes;
}

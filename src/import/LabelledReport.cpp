#include "import/LabelledReport.h"

#include "core/Trail.h"
#include "import/ImportText.h"

#include <QFile>
#include <QSaveFile>

namespace LabelledReport {

namespace {

constexpr Qt::CaseSensitivity kNoCase = Qt::CaseInsensitive;

const QStringList& headerLabels()
{
    static const QStringList labels{
        QStringLiteral("Client:"),  QStringLiteral("User:"),  QStringLiteral("Project:"),
        QStringLiteral("Client code:"), QStringLiteral("Job #:"), QStringLiteral("Estimate:"),
        QStringLiteral("PO #:"),    QStringLiteral("Custom field:"),
    };
    return labels;
}

bool same(const QString& a, const QString& b) { return QString::compare(a, b, kNoCase) == 0; }

bool isHeaderLabel(const QString& field)
{
    for (const QString& label : headerLabels()) {
        if (same(field, label))
            return true;
    }
    return false;
}

bool hasTitle(const QStringList& fields, const QString& title)
{
    for (const QString& field : fields) {
        if (same(field, title))
            return true;
    }
    return false;
}

// The third title of a column-title line repeated further down the report.
bool isRepeatedTitle(const QString& third)
{
    return same(third, QStringLiteral("Notes")) || same(third, QStringLiteral("Hours"))
        || same(third, QStringLiteral("Type"));
}

bool isEntryLine(const QStringList& fields)
{
    const QString& third = fields.at(2);
    return !third.isEmpty() && !isRepeatedTitle(third) && !third.contains(QStringLiteral("Subtotal:"), kNoCase)
        && !third.contains(QStringLiteral("totals:"), kNoCase)
        && !fields.at(1).contains(QStringLiteral("totals:"), kNoCase)
        && !fields.at(0).contains(QStringLiteral("Report totals"), kNoCase);
}

} // namespace

Conversion Convert(const QString& text)
{
    return Trail("LabelledReport.Convert", [&] {
        Conversion result;
        QString uniform = text;
        uniform.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        uniform.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList lines = uniform.split(QLatin1Char('\n'));
        // A text ending in a line end has no further line after it.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();

        bool sawTitles = false;
        bool titlesWithoutID = false;
        int categoryColumn = 0;
        const auto take = [&](const QString& line, QChar mark) {
            result.markedText += line + QLatin1Char('\t') + mark + QLatin1Char('\n');
            ++result.recognisedLines;
        };
        for (const QString& line : std::as_const(lines)) {
            if (line.isEmpty())
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 2)
                continue;
            if (isHeaderLabel(fields.at(0))) {
                take(line, QLatin1Char('H'));
                result.headerLines << fields;
                continue;
            }
            if (line.contains(QStringLiteral("Category\t"), kNoCase) && categoryColumn == 0) {
                take(line, QLatin1Char('L'));
                if (!hasTitle(fields, QStringLiteral("ID")))
                    titlesWithoutID = true;
                if (!sawTitles) {
                    sawTitles = true;
                    for (int i = 0; i < fields.size(); ++i) {
                        if (same(fields.at(i), QStringLiteral("Category"))) {
                            categoryColumn = i;
                            break;
                        }
                    }
                }
                continue;
            }
            if (fields.size() < 3 || !isEntryLine(fields))
                continue;
            take(line, QLatin1Char('D'));
            result.entryLines << fields;
        }

        if (result.headerLines.isEmpty())
            result.form = Conversion::Form::NoHeader;
        else if (!sawTitles)
            result.form = Conversion::Form::NoTitles;
        else if (titlesWithoutID)
            result.form = Conversion::Form::TitlesWithoutID;
        else
            result.form = Conversion::Form::Report;
        if (!result.isReport())
            result.markedText.clear();
        return result;
    });
}

FileOutcome ConvertFile(const QString& path)
{
    return Trail("LabelledReport.ConvertFile", [&] {
        FileOutcome outcome;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        const QByteArray bytes = file.readAll();
        const bool readWhole = file.error() == QFileDevice::NoError;
        file.close();
        if (!readWhole) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        QString text = ImportText::Decoded(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        outcome.conversion = Convert(text);
        if (!outcome.conversion.isReport()) {
            outcome.result = FileOutcome::Result::LeftAsItWas;
            return outcome;
        }
        QSaveFile out(path);
        const QByteArray marked = outcome.conversion.markedText.toUtf8();
        const bool written = out.open(QIODevice::WriteOnly) && out.write(marked) == marked.size() && out.commit();
        if (!written)
            out.cancelWriting();
        outcome.result = written ? FileOutcome::Result::Rewritten : FileOutcome::Result::WriteFailed;
        return outcome;
    });
}

QString LeftFilesSentence(const QStringList& paths)
{
    if (paths.isEmpty())
        return {};
    return QStringLiteral("These text files hold no report exported for merging and were left as they were: ")
        + paths.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace LabelledReport

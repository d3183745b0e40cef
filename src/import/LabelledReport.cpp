#include "import/LabelledReport.h"

#include "core/Trail.h"
#include "import/ImportText.h"
#include "import/SourceLineReader.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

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

// Tells the lines of a labelled report one at a time, keeping only what
// the form of the whole text depends on, so a text of any size is judged
// in the memory of one line.
class Recogniser {
public:
    // The mark the line takes in the marked form; none for a line left out.
    std::optional<QChar> Take(const QString& line, QStringList* fieldsOut = nullptr)
    {
        if (line.isEmpty())
            return std::nullopt;
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            return std::nullopt;
        if (isHeaderLabel(fields.at(0))) {
            ++m_headerLines;
            return recognised(QLatin1Char('H'), fields, fieldsOut);
        }
        if (line.contains(QStringLiteral("Category\t"), kNoCase) && m_categoryColumn == 0) {
            if (!hasTitle(fields, QStringLiteral("ID")))
                m_titlesWithoutID = true;
            if (!m_sawTitles) {
                m_sawTitles = true;
                for (int i = 0; i < fields.size(); ++i) {
                    if (same(fields.at(i), QStringLiteral("Category"))) {
                        m_categoryColumn = i;
                        break;
                    }
                }
            }
            return recognised(QLatin1Char('L'), fields, fieldsOut);
        }
        if (fields.size() < 3 || !isEntryLine(fields))
            return std::nullopt;
        return recognised(QLatin1Char('D'), fields, fieldsOut);
    }

    [[nodiscard]] Conversion::Form Form() const
    {
        if (m_headerLines == 0)
            return Conversion::Form::NoHeader;
        if (!m_sawTitles)
            return Conversion::Form::NoTitles;
        if (m_titlesWithoutID)
            return Conversion::Form::TitlesWithoutID;
        return Conversion::Form::Report;
    }
    [[nodiscard]] int Recognised() const { return m_recognised; }

private:
    std::optional<QChar> recognised(QChar mark, QStringList& fields, QStringList* fieldsOut)
    {
        ++m_recognised;
        if (fieldsOut)
            *fieldsOut = std::move(fields);
        return mark;
    }

    int m_headerLines = 0;
    int m_recognised = 0;
    bool m_sawTitles = false;
    bool m_titlesWithoutID = false;
    int m_categoryColumn = 0;
};

QString markedLine(const QString& line, QChar mark) { return line + QLatin1Char('\t') + mark + QLatin1Char('\n'); }

// Walks the device's lines as the merge import reads them (SourceLineReader:
// a chunk and a line in memory, each line decoded on its own, byte-order
// marks dropped); a line too long to be read whole is passed over and told
// in tooLong. False when reading failed.
template <typename OnLine>
bool walkLines(QIODevice& device, OnLine onLine, bool& tooLong)
{
    SourceLineReader reader(device);
    while (reader.Next()) {
        if (reader.LineProblem() == SourceLineReader::Problem::TooLong) {
            tooLong = true;
            continue;
        }
        onLine(reader.Text());
    }
    return !reader.ReadFailed();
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

        Recogniser recogniser;
        for (const QString& line : std::as_const(lines)) {
            QStringList fields;
            const std::optional<QChar> mark = recogniser.Take(line, &fields);
            if (!mark)
                continue;
            result.markedText += markedLine(line, *mark);
            if (*mark == QLatin1Char('H'))
                result.headerLines << fields;
            else if (*mark == QLatin1Char('D'))
                result.entryLines << fields;
        }
        result.form = recogniser.Form();
        result.recognisedLines = recogniser.Recognised();
        if (!result.isReport())
            result.markedText.clear();
        return result;
    });
}

Recognition Recognise(QIODevice& device)
{
    return Trail("LabelledReport.Recognise", [&] {
        Recogniser recogniser;
        Recognition result;
        result.readFailed =
            !walkLines(device, [&](const QString& line) { (void)recogniser.Take(line); }, result.lineTooLong);
        result.conversion.form = recogniser.Form();
        result.conversion.recognisedLines = recogniser.Recognised();
        return result;
    });
}

FileOutcome ConvertFile(const QString& path)
{
    return Trail("LabelledReport.ConvertFile", [&] {
        FileOutcome outcome;
        // First the form, read a line at a time; nothing is written for a
        // text that is no report.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        const Recognition found = Recognise(file);
        file.close();
        outcome.conversion = found.conversion;
        if (found.readFailed) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        if (!outcome.conversion.isReport()) {
            outcome.result = FileOutcome::Result::LeftAsItWas;
            return outcome;
        }
        // A report with a line too long to be read whole would lose it.
        if (found.lineTooLong) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }

        // Then the marked form, written as it is read.
        QFile again(path);
        QSaveFile out(path);
        if (!again.open(QIODevice::ReadOnly)) {
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        bool written = out.open(QIODevice::WriteOnly);
        QByteArray pending;
        const auto flush = [&] {
            if (written && !pending.isEmpty())
                written = out.write(pending) == pending.size();
            pending.clear();
        };
        Recogniser recogniser;
        bool tooLong = false;
        const bool read = walkLines(
            again,
            [&](const QString& line) {
                if (const std::optional<QChar> mark = recogniser.Take(line))
                    pending += markedLine(line, *mark).toUtf8();
                if (pending.size() >= SourceLineReader::kChunkBytes)
                    flush();
            },
            tooLong);
        flush();
        // The file must still be the report it was found to be.
        if (!read || tooLong || recogniser.Form() != Conversion::Form::Report
            || recogniser.Recognised() != outcome.conversion.recognisedLines) {
            out.cancelWriting();
            outcome.result = FileOutcome::Result::Unreadable;
            return outcome;
        }
        written = written && SafeFile::Commit(out);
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

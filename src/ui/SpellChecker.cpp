#include "ui/SpellChecker.h"

#include "core/AppConstants.h"
#include "core/Locations.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>

#include <hunspell.hxx>

#include <map>
#include <string>
#include <utility>

// One loaded Hunspell dictionary, shared by all checkers over the same files:
// loading the dictionary takes far longer than checking a note.
class SpellEngine {
public:
    SpellEngine(const QString& affPath, const QString& dicPath)
        : m_hunspell(QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData())
    {
        m_utf8 = QString::fromStdString(m_hunspell.get_dict_encoding())
                     .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    }

    bool Spell(const QString& word) { return m_hunspell.spell(encode(word)); }

    QStringList Suggest(const QString& word)
    {
        QStringList guesses;
        for (const std::string& guess : m_hunspell.suggest(encode(word)))
            guesses.append(decode(guess));
        return guesses;
    }

private:
    [[nodiscard]] std::string encode(const QString& text) const
    {
        return m_utf8 ? text.toStdString() : text.toLatin1().toStdString();
    }
    [[nodiscard]] QString decode(const std::string& text) const
    {
        return m_utf8 ? QString::fromStdString(text) : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }

    Hunspell m_hunspell;
    bool m_utf8 = true;
};

namespace {

const QString kDefaultAff = QStringLiteral("/usr/share/hunspell/en_US.aff");
const QString kDefaultDic = QStringLiteral("/usr/share/hunspell/en_US.dic");

QString& defaultAff()
{
    static QString path = kDefaultAff;
    return path;
}

QString& defaultDic()
{
    static QString path = kDefaultDic;
    return path;
}

// The loaded dictionaries of this run, by their file paths; a pair of files
// that cannot be read is remembered as none.
std::shared_ptr<SpellEngine> engineFor(const QString& affPath, const QString& dicPath)
{
    static std::map<std::pair<QString, QString>, std::shared_ptr<SpellEngine>> engines;
    const auto key = std::make_pair(affPath, dicPath);
    const auto found = engines.find(key);
    if (found != engines.end())
        return found->second;
    std::shared_ptr<SpellEngine> engine;
    // Hunspell gives no sign of a missing file but an empty dictionary that
    // marks every word, so the files are looked at first.
    if (QFileInfo(affPath).isReadable() && QFileInfo(dicPath).isReadable()
        && QFileInfo(affPath).isFile() && QFileInfo(dicPath).isFile())
        engine = std::make_shared<SpellEngine>(affPath, dicPath);
    engines.emplace(key, engine);
    return engine;
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// Whether a piece of text between two word boundaries is a word to check:
// it holds a letter and no digit (numbers, codes and amounts are not words).
bool isCheckableWord(QStringView piece)
{
    bool letter = false;
    for (const QChar c : piece) {
        if (c.isDigit())
            return false;
        if (c.isLetter())
            letter = true;
    }
    return letter;
}

} // namespace

SpellChecker::SpellChecker() : SpellChecker(defaultAff(), defaultDic()) {}

SpellChecker::SpellChecker(const QString& affPath, const QString& dicPath)
{
    Trail("SpellChecker.Constructor", [&] { m_engine = engineFor(affPath, dicPath); });
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsAvailable() const
{
    return m_engine != nullptr;
}

bool SpellChecker::isIgnored(const QString& word) const
{
    for (const QString& ignored : m_ignored) {
        if (QString::compare(ignored, word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool SpellChecker::IsCorrect(const QString& word) const
{
    return Trail("SpellChecker.IsCorrect", [&] {
        if (!m_engine || word.isEmpty() || isIgnored(word))
            return true;
        return m_engine->Spell(word);
    });
}

std::optional<SpellChecker::Range> SpellChecker::CheckSpelling(const QString& text, int start) const
{
    return Trail("SpellChecker.CheckSpelling", [&]() -> std::optional<Range> {
        if (!m_engine)
            return std::nullopt;
        const int size = static_cast<int>(text.size());
        if (start < 0)
            start = 0;
        if (start >= size)
            return Range{};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        finder.setPosition(start);
        // Only words that begin at or after start count: the rest of a word
        // the position falls inside is passed over.
        int from = start;
        if (!finder.isAtBoundary()) {
            from = static_cast<int>(finder.toNextBoundary());
            if (from < 0)
                return Range{};
        }
        while (from < size) {
            const int to = static_cast<int>(finder.toNextBoundary());
            if (to < 0)
                break;
            int a = from;
            int b = to;
            while (a < b && isApostrophe(text.at(a)))
                ++a;
            while (b > a && isApostrophe(text.at(b - 1)))
                --b;
            if (b > a) {
                const QStringView piece = QStringView(text).mid(a, b - a);
                if (isCheckableWord(piece) && !IsCorrect(piece.toString()))
                    return Range{a, b - a};
            }
            from = to;
        }
        return Range{};
    });
}

std::vector<SpellChecker::Range> SpellChecker::Misspellings(const QString& text) const
{
    return Trail("SpellChecker.Misspellings", [&] {
        std::vector<Range> found;
        int start = 0;
        const int size = static_cast<int>(text.size());
        // Each search starts after the word just found, so every word is
        // reported once and the loop ends within the text's length.
        for (int guard = 0; guard <= size; ++guard) {
            const std::optional<Range> range = CheckSpelling(text, start);
            if (!range || range->Length < 1)
                break;
            found.push_back(*range);
            start = range->Location + range->Length;
        }
        return found;
    });
}

QStringList SpellChecker::Guesses(const QString& word) const
{
    return Trail("SpellChecker.Guesses", [&] {
        if (!m_engine || word.isEmpty())
            return QStringList();
        return m_engine->Suggest(word);
    });
}

void SpellChecker::IgnoreWord(const QString& word)
{
    Trail("SpellChecker.IgnoreWord", [&] {
        if (!word.isEmpty() && !m_ignored.contains(word))
            m_ignored.append(word);
    });
}

QString SpellChecker::IgnoreListPath()
{
    return Locations::PreferencesFile(AppConstants::kApplicationName() + QStringLiteral(" Spelling"));
}

std::optional<QStringList> SpellChecker::ReadIgnoreList()
{
    return Trail("SpellChecker.ReadIgnoreList", [&]() -> std::optional<QStringList> {
        QFile file(IgnoreListPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList words;
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            // Lines end in "\n"; a "\r" before it is a line end of another
            // platform's editor, not part of the word.
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                words.append(QString::fromUtf8(line));
        }
        return words;
    });
}

namespace {

// Writes the words whole or not at all; why it failed, empty when written.
QString writeIgnoredWords(const QString& path, const QStringList& words)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure::CauseOfFile(file);
    for (const QString& word : words) {
        const QByteArray line = word.toUtf8() + '\n';
        if (file.write(line) != line.size())
            return WriteFailure::CauseOfFile(file);
    }
    return WriteFailure::Commit(file);
}

} // namespace

bool SpellChecker::WriteIgnoreList(const QStringList& words)
{
    return Trail("SpellChecker.WriteIgnoreList", [&] { return writeIgnoredWords(IgnoreListPath(), words).isEmpty(); });
}

QString SpellChecker::IgnoreListSaveFailure(const QStringList& words)
{
    return Trail("SpellChecker.WriteIgnoreList", [&] {
        const QString path = IgnoreListPath();
        const bool existed = QFileInfo::exists(path);
        const QString cause = writeIgnoredWords(path, words);
        if (cause.isEmpty())
            return QString();
        return WriteFailure::Text(QStringLiteral("There was a problem saving your list of ignored words."),
                                  {{QStringLiteral("spelling ignore list"), path}}, cause,
                                  existed ? QStringLiteral("The list keeps the words it held before.")
                                          : QStringLiteral("Nothing was saved."));
    });
}

void SpellChecker::SetDefaultDictionary(const QString& affPath, const QString& dicPath)
{
    defaultAff() = affPath.isEmpty() ? kDefaultAff : affPath;
    defaultDic() = dicPath.isEmpty() ? kDefaultDic : dicPath;
}

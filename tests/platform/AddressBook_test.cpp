#include "platform/AddressBook.h"

#include "platform/VCard.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray card(const char* family, const char* given, const char* org)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:") + family + ";" + given + ";;;\r\nFN:" + given + " " + family +
           "\r\nORG:" + org + ";\r\nEND:VCARD\r\n";
}

// One property as a vCard file holds it.
struct FileProperty {
    QString group;
    QString name;
    QList<QPair<QString, QString>> params;
    QString rawValue;
};

bool isControl(QChar ch)
{
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

// A parameter value of RFC 6868: ^n a line end, ^' a double quote, ^^ a
// caret; a caret before anything else stands for itself.
QString caretDecoded(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (value.at(i) == QLatin1Char('^') && (next == QLatin1Char('n') || next == QLatin1Char('\'') || next == QLatin1Char('^'))) {
            text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('^') ? next : QChar(QLatin1Char('"'));
            ++i;
        } else {
            text += value.at(i);
        }
    }
    return text;
}

// The cards of a vCard text read by the content-line grammar of RFC 6350
// and RFC 2426, on its own (not the program's reader): CRLF-ended lines,
// unfolded at CRLF followed by a blank or tab; each line
//   [group "."] name *(";" param-name "=" param-value *("," param-value)) ":" value
// with a param-value a quoted string (no DQUOTE, no control characters
// inside) or safe characters (no control characters, DQUOTE, ";", ":", ",");
// in a vCard 4.0 card, RFC 6868's ^' ^n ^^ in parameter values. A group,
// name or parameter name is taken as one or more characters other than
// control characters and the separators . ; : = , DQUOTE (a superset of
// the RFC's letters, digits and "-", so that odd names of foreign files
// pass). Several values of a parameter come joined by ",". Nothing, with
// the reason, for a text that breaks the grammar.
std::optional<QList<QList<FileProperty>>> fileCards(const QByteArray& bytes, QString* problem)
{
    QString text = QString::fromUtf8(bytes);
    if (!text.endsWith(QLatin1String("\r\n"))) {
        *problem = QStringLiteral("the text does not end with CRLF");
        return std::nullopt;
    }
    text.replace(QLatin1String("\r\n "), QString()).replace(QLatin1String("\r\n\t"), QString());
    QStringList lines = text.split(QLatin1String("\r\n"));
    lines.removeLast();
    QList<QList<FileProperty>> cards;
    bool inCard = false;
    bool versionFour = false;
    for (const QString& line : lines) {
        const auto refuse = [&](const char* why) {
            *problem = QStringLiteral("%1: %2").arg(QLatin1String(why), line);
            return std::nullopt;
        };
        qsizetype at = 0;
        const auto token = [&](const QString& stops) {
            const qsizetype from = at;
            while (at < line.size() && !isControl(line.at(at)) && !stops.contains(line.at(at)))
                ++at;
            return line.mid(from, at - from);
        };
        const QString separators = QStringLiteral(".;:=,\"");
        FileProperty property;
        property.name = token(separators);
        if (at < line.size() && line.at(at) == QLatin1Char('.')) {
            property.group = property.name;
            ++at;
            property.name = token(separators);
        }
        if (property.name.isEmpty())
            return refuse("a line without a name");
        while (at < line.size() && line.at(at) == QLatin1Char(';')) {
            ++at;
            const QString name = token(separators);
            if (name.isEmpty() || at >= line.size() || line.at(at) != QLatin1Char('='))
                return refuse("a parameter without a name and \"=\"");
            ++at;
            QString values;
            for (bool more = true; more;) {
                QString value;
                if (at < line.size() && line.at(at) == QLatin1Char('"')) {
                    ++at;
                    value = token(QStringLiteral("\""));
                    if (at >= line.size() || line.at(at) != QLatin1Char('"'))
                        return refuse("an unclosed quoted parameter value");
                    ++at;
                } else {
                    value = token(QStringLiteral(";:,\""));
                }
                if (versionFour)
                    value = caretDecoded(value);
                values += value;
                more = at < line.size() && line.at(at) == QLatin1Char(',');
                if (more) {
                    values += QLatin1Char(',');
                    ++at;
                }
            }
            property.params.append({name.toUpper(), values});
        }
        if (at >= line.size() || line.at(at) != QLatin1Char(':'))
            return refuse("no \":\" after the name and parameters");
        property.rawValue = line.mid(at + 1);
        const bool marker = property.group.isEmpty() && property.params.isEmpty() &&
                            property.rawValue.compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        if (marker && property.name.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
            if (inCard)
                return refuse("a card begun inside a card");
            cards.append(QList<FileProperty>());
            inCard = true;
            versionFour = false;
        } else if (marker && property.name.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
            if (!inCard)
                return refuse("an end outside a card");
            inCard = false;
        } else {
            if (!inCard)
                return refuse("a property outside a card");
            if (property.name.compare(QLatin1String("VERSION"), Qt::CaseInsensitive) == 0)
                versionFour = property.rawValue.trimmed() == QLatin1String("4.0");
            cards.back().append(property);
        }
    }
    if (inCard) {
        *problem = QStringLiteral("an unfinished card");
        return std::nullopt;
    }
    return cards;
}

// The written text holds one card, which the grammar reads as the card's
// own properties, in their order.
void ExpectWrittenAsRead(const QByteArray& written, const VCard& card)
{
    QString problem;
    const auto cards = fileCards(written, &problem);
    ASSERT_TRUE(cards.has_value()) << problem.toStdString() << "\n" << written.toStdString();
    ASSERT_EQ(cards->size(), 1) << written.toStdString();
    const QList<FileProperty>& read = cards->front();
    ASSERT_EQ(read.size(), card.Properties().size()) << written.toStdString();
    for (qsizetype i = 0; i < read.size(); ++i) {
        const VCardProperty& expected = card.Properties().at(i);
        EXPECT_EQ(read.at(i).group, expected.group);
        EXPECT_EQ(read.at(i).name.toUpper(), expected.name.toUpper());
        QList<QPair<QString, QString>> params = expected.params;
        for (auto& parameter : params)
            parameter.first = parameter.first.toUpper();
        EXPECT_EQ(read.at(i).params, params) << expected.name.toStdString();
        EXPECT_EQ(read.at(i).rawValue, expected.rawValue);
    }
}

} // namespace

TEST(AddressBook, SearchesFirstLastAndOrganisationTogether)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    TempFolders::WriteAll(book + QStringLiteral("/1.vcf"), card("Doe", "Jane", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/2.vcf"), card("Doe", "John", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/3.VCF"), card("Doe", "Jane", "Other Co"));
    TempFolders::WriteAll(book + QStringLiteral("/4.vcf"), "BEGIN:VCARD\r\nFN:No name\r\nEND:VCARD\r\n");
    TempFolders::WriteAll(book + QStringLiteral("/notes.txt"), card("Doe", "Jane", "Acme"));
    const AddressBook addressBook(book);

    struct Case {
        const char* first;
        const char* last;
        const char* org;
        QStringList ids;
    };
    const Case cases[] = {
        {"Jane", "Doe", "Acme", {QStringLiteral("1")}},
        {"jane", "DOE", "acme", {QStringLiteral("1")}},
        {"", "Doe", "", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"J", "Doe", "Ac", {QStringLiteral("1"), QStringLiteral("2")}},
        {"", "", "", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"Jane", "Doe", "Nobody", {}},
    };
    for (const Case& c : cases) {
        QStringList ids;
        for (const AddressBook::Record& r : addressBook.Search(QString::fromUtf8(c.first), QString::fromUtf8(c.last),
                                                               QString::fromUtf8(c.org)))
            ids.append(r.id);
        EXPECT_EQ(ids, c.ids) << c.first << "/" << c.last << "/" << c.org;
    }
    const QList<AddressBook::Record> all = addressBook.Records();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.front().formattedName, QStringLiteral("Jane Doe"));
    EXPECT_EQ(all.front().organization, QStringLiteral("Acme"));
}

TEST(AddressBook, MissingFolderHoldsNoRecords)
{
    TempFolders folders;
    EXPECT_TRUE(AddressBook(folders.DataFile(QStringLiteral("none"))).Records().isEmpty());
    EXPECT_TRUE(AddressBook(QString()).Search(QString(), QString(), QString()).isEmpty());
}

TEST(AddressBook, WritesAndReadsRecordsByIdOnly)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    const AddressBook addressBook(book);

    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"abc-123_X", true}, {"", false},       {"../up", false}, {"a/b", false},
        {"a.b", false},      {"Müller", false}, {"a b", false},   {"x.vcf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressBook::IsValidID(QString::fromUtf8(c.id)), c.valid) << c.id;
    EXPECT_FALSE(AddressBook::IsValidID(QString(65, QLatin1Char('a'))));

    const QString id = AddressBook::NewID();
    EXPECT_TRUE(AddressBook::IsValidID(id));
    EXPECT_NE(id, AddressBook::NewID());

    VCard card;
    card.AddProperty(VCardProperty::FromComponents(QStringLiteral("N"), {QStringLiteral("Doe"), QStringLiteral("Jane")}));
    card.AddProperty(VCardProperty::FromComponents(QStringLiteral("ORG"), {QStringLiteral("Acme, Inc.")}));
    EXPECT_FALSE(addressBook.Read(id).has_value());
    ASSERT_TRUE(addressBook.Write(id, card));
    EXPECT_FALSE(addressBook.Write(QStringLiteral("../escape"), card));
    EXPECT_FALSE(addressBook.Read(QStringLiteral("../escape")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folders.DataFile(QStringLiteral("escape.vcf"))));

    const auto read = addressBook.Read(id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Property(QStringLiteral("ORG"))->Components().front(), QStringLiteral("Acme, Inc."));
    const QList<AddressBook::Record> found = addressBook.Search(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("acme,"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().id, id);
    EXPECT_EQ(found.front().filePath, QDir(book).filePath(id + QStringLiteral(".vcf")));
}

TEST(AddressBook, ReplacingCardsLeavesTheOtherCardsOfTheirFiles)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    // A file of three people, the second folded and ending in bare LFs, and
    // a line between the cards that belongs to none.
    const QByteArray roe = "BEGIN:VCARD\nVERSION:3.0\nN:Roe;John;;;\nNOTE:a long\n  note\nORG:Beta;\nEND:VCARD\n";
    TempFolders::WriteAll(book + QStringLiteral("/team.vcf"),
                          card("Doe", "Jane", "Acme") + roe + "stray\r\n" + card("Doe", "Jane", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/solo.vcf"), card("Doe", "Jane", "Acme"));
    const AddressBook addressBook(book);

    const QList<AddressBook::Record> all = addressBook.Records();
    ASSERT_EQ(all.size(), 4);
    QStringList places;
    for (const AddressBook::Record& r : all)
        places << r.id + QLatin1Char('/') + QString::number(r.card) + QLatin1Char(' ') + r.last;
    EXPECT_EQ(places, (QStringList{QStringLiteral("solo/0 Doe"), QStringLiteral("team/0 Doe"), QStringLiteral("team/1 Roe"), QStringLiteral("team/2 Doe")}));

    VCard replacement;
    replacement.AddProperty(
        VCardProperty::FromComponents(QStringLiteral("N"), {QStringLiteral("Doe"), QStringLiteral("Janet")}));
    const QList<AddressBook::Record> janes =
        addressBook.Search(QStringLiteral("Jane"), QStringLiteral("Doe"), QString());
    ASSERT_EQ(janes.size(), 3);
    // The first Jane of the team file takes the new card; the other two go,
    // the solo file whole as it holds no one else.
    ASSERT_TRUE(addressBook.ReplaceCards({janes.at(1), janes.at(0), janes.at(2)}, replacement));
    EXPECT_FALSE(QFileInfo::exists(book + QStringLiteral("/solo.vcf")));
    QFile team(book + QStringLiteral("/team.vcf"));
    ASSERT_TRUE(team.open(QIODevice::ReadOnly));
    EXPECT_EQ(team.readAll(), replacement.Serialize() + roe + "stray\r\n");
    const QList<AddressBook::Record> left = addressBook.Records();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.at(0).first, QStringLiteral("Janet"));
    EXPECT_EQ(left.at(1).first, QStringLiteral("John"));

    // A card that is no longer there changes nothing.
    AddressBook::Record gone = left.at(1);
    gone.card = 5;
    EXPECT_FALSE(addressBook.ReplaceCards({gone}, replacement));
    EXPECT_EQ(addressBook.Records().size(), 2);
}

TEST(AddressBook, WrittenBackCardsReadAsTheSamePropertiesByTheFileGrammar)
{
    struct Case {
        const char* what;
        QByteArray text;
        // Property name, parameter value (of the first parameter) or value,
        // as the card reads.
        QList<QPair<QString, QString>> expected;
    };
    const QList<Case> cases{
        {"a double quote inside a quoted 3.0 parameter value is no part of it",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE;X-LABEL=\"say \"hi\"\":text\r\nEND:VCARD\r\n",
         {{QStringLiteral("VERSION"), QStringLiteral("3.0")}, {QStringLiteral("NOTE"), QStringLiteral("say hi")}}},
        {"a parameter name with a double quote",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE;X-LABELb\"=c;:a\":first\r\nEND:VCARD\r\n",
         {{QStringLiteral("VERSION"), QStringLiteral("3.0")}, {QStringLiteral("NOTE"), QStringLiteral("c;:a")}}},
        {"vCard 4.0 keeps quotes, line ends and carets of parameter values",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE;X-LABEL=\"say ^'hi^', then: go\":t\r\n"
         "NOTE;X-LABEL=caret^^ and^nline ^x:u\r\nEND:VCARD\r\n",
         {{QStringLiteral("VERSION"), QStringLiteral("4.0")},
          {QStringLiteral("NOTE"), QStringLiteral("say \"hi\", then: go")},
          {QStringLiteral("NOTE"), QStringLiteral("caret^ and\nline ^x")}}},
        {"lines of an empty group are no properties",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:One\r\n.:x\r\n.\vBEGIN:VCARD\r\n.FN:dotted\r\nitem-1.TEL:555\r\n"
         "N:One;;;;\r\nEND:VCARD\r\n",
         {{QStringLiteral("VERSION"), QStringLiteral("3.0")},
          {QStringLiteral("FN"), QStringLiteral("One")},
          {QStringLiteral("TEL"), QStringLiteral("555")},
          {QStringLiteral("N"), QStringLiteral("One;;;;")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<VCard> cards = VCard::Parse(c.text);
        ASSERT_EQ(cards.size(), 1);
        const VCard& card = cards.front();
        ASSERT_EQ(card.Properties().size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            const VCardProperty& property = card.Properties().at(i);
            EXPECT_EQ(property.name, c.expected.at(i).first);
            EXPECT_EQ(property.params.isEmpty() ? property.Text() : property.params.front().second,
                      c.expected.at(i).second);
        }
        // Written back in place of itself, as a client's card replaces one.
        const std::optional<QByteArray> written = AddressBook::ReplacedText(c.text, {{0, true}}, card);
        ASSERT_TRUE(written.has_value());
        ExpectWrittenAsRead(*written, card);
    }
}

TEST(AddressBook, FuzzSeedCardsAreWrittenAsTheyRead)
{
    TempFolders folders;
    const AddressBook addressBook(folders.DataFile(QStringLiteral("Address Book")));
    for (const char* seed : {"quoted-parameter.vcf", "nameless-property.vcf", "dotted-begin.vcf",
                             "dotted-blank-name.vcf"}) {
        SCOPED_TRACE(seed);
        const QByteArray text = TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/../../fuzz/corpus/vcard_text/") +
                                                     QLatin1String(seed));
        ASSERT_FALSE(text.isEmpty());
        const QList<VCard> cards = VCard::Parse(text);
        ASSERT_FALSE(cards.isEmpty());
        // Each card of the file written as a record of its own and read back.
        for (qsizetype n = 0; n < cards.size(); ++n) {
            SCOPED_TRACE(n);
            const QString id = QStringLiteral("card-%1").arg(n);
            ASSERT_TRUE(addressBook.Write(id, cards.at(n)));
            ExpectWrittenAsRead(TempFolders::ReadAll(QDir(folders.DataFile(QStringLiteral("Address Book")))
                                                         .filePath(id + QStringLiteral(".vcf"))),
                                cards.at(n));
        }
    }
}

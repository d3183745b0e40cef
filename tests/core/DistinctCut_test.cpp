#include "core/DistinctCut.h"

#include <QSet>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

namespace {

// Every letter one unit wide: the room is a number of letters.
double Letters(const QString& text, qsizetype)
{
    return double(text.size());
}

const QString kSign = DistinctCut::Sign();

} // namespace

// A text that fits stays whole; one too wide is cut inside, keeping its
// start and its end, and stays within its room.
TEST(DistinctCut, ATextTooWideIsCutInsideKeepingItsStartAndEnd)
{
    struct Case {
        QString text;
        double width;
        QString keptEnd;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("Acme"), 10, {}, QStringLiteral("Acme")},
        {QStringLiteral("Acme"), 0, {}, QStringLiteral("Acme")},
        {QStringLiteral("Compagnie Generale des Etablissements Michaud F006"), 31, {},
         QStringLiteral("Compagnie Generale\u2026Michaud F006")},
        {QStringLiteral("Maximilian Bergmann-Schulte"), 15, {}, QStringLiteral("Maximil\u2026Schulte")},
        // The kept end stays whole after the name, cut inside.
        {QStringLiteral("Compagnie Generale des Etablissements Michaud F006:Beratung"), 31, QStringLiteral(":Beratung"),
         QStringLiteral("Compagnie G\u2026chaud F006:Beratung")},
        // A kept end too long for two thirds is cut inside in what is left.
        {QStringLiteral("Compagnie:Beratung und Vertretung"), 12, QStringLiteral(":Beratung und Vertretung"),
         QStringLiteral("Co\u2026e:Ber\u2026ung")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString shown = DistinctCut::Cut(c.text, c.width, Letters, c.keptEnd);
        EXPECT_EQ(shown, c.shown) << shown.toStdString();
        if (c.width > 0)
            EXPECT_LE(shown.size(), c.width);
    }
}

// Texts cut together never read alike while they differ: names that share
// their start and end keep the part where they differ, and texts alike in
// Unicode form are one text.
TEST(DistinctCut, TextsThatDifferStayApartWhenCutTogether)
{
    struct Case {
        QStringList texts;
        double width;
    };
    const Case cases[] = {
        {{QStringLiteral("Compagnie Generale des Etablissements Michaud F006"),
          QStringLiteral("Compagnie Generale des Etablissements Michaud F016")},
         20},
        // Alike at both ends, apart in the middle.
        {{QStringLiteral("Anne-Sophie Mueller-Luedenscheid"), QStringLiteral("Anne-Sophie Moeller-Luedenscheid"),
          QStringLiteral("Anne-Sophie Maller-Luedenscheid")},
         18},
        // Apart near the start alone, with a long shared end.
        {{QStringLiteral("A1 Banque Populaire de l'Ile-de-France et de la Cote-d'Azur"),
          QStringLiteral("A2 Banque Populaire de l'Ile-de-France et de la Cote-d'Azur")},
         16},
        // Apart deep inside, with long shared parts on both sides.
        {{QStringLiteral("Banque Populaire de l'Ile-de-France 1 et de la Cote-d'Azur"),
          QStringLiteral("Banque Populaire de l'Ile-de-France 2 et de la Cote-d'Azur")},
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        QList<DistinctCut::Item> items;
        for (const QString& text : c.texts)
            items.append({text, c.width, {}});
        // Each text several times, as rows of a page.
        items += items;
        const QStringList shown = DistinctCut::CutApart(items, Letters);
        ASSERT_EQ(shown.size(), items.size());
        QSet<QString> apart;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_LE(shown.at(i).size(), c.width) << shown.at(i).toStdString();
            EXPECT_TRUE(shown.at(i).contains(kSign)) << shown.at(i).toStdString();
            EXPECT_EQ(shown.at(i), shown.at(i % c.texts.size())) << "one text, one cut";
            apart << shown.at(i);
        }
        EXPECT_EQ(apart.size(), c.texts.size()) << QStringList(apart.cbegin(), apart.cend()).join(QLatin1Char('|')).toStdString();
    }
    // One text in two Unicode forms reads as one.
    const QString composed = QStringLiteral("Kowalski Verm\u00F6gensverwaltung und Beteiligungen");
    const QString decomposed = QString(composed).replace(QStringLiteral("\u00F6"), QStringLiteral("o\u0308"));
    const QStringList shown = DistinctCut::CutApart({{composed, 20, {}}, {decomposed, 20, {}}}, Letters);
    EXPECT_EQ(shown.at(0).normalized(QString::NormalizationForm_C), shown.at(1).normalized(QString::NormalizationForm_C));
}

// A name cut among all the names its column can show never reads as a cut
// of another of them, whichever of them print beside it, and prints the
// same wherever it prints; a name whose own cut reads as no other keeps it.
TEST(DistinctCut, ANameCutAmongTheColumnsNamesReadsAsItselfAlone)
{
    const QStringList keepers{QStringLiteral("Marie-Claire Dubois de la Fontaine-Martin"),
                              QStringLiteral("Marie-Claire Durand de la Fontaine-Martin"),
                              QStringLiteral("Marie-Claire Duval de la Fontaine-Martin"),
                              QStringLiteral("Maximilian Bergmann-Schulte")};
    const DistinctCut::Names names(keepers);
    struct Case {
        QString name;
        double width;
        QString before;
        QString after;
    };
    const Case cases[] = {
        // Alike at both ends, apart in the middle: the cut alone reads as
        // any of the three.
        {keepers.at(0), 20, {}, {}},
        {keepers.at(1), 20, {}, {}},
        {keepers.at(2), 24, {}, {}},
        // A subtotal line's label: the name between its words.
        {keepers.at(1), 30, QStringLiteral("Subtotal for "), {}},
        {keepers.at(0), 30, {}, QStringLiteral(" Subtotal")},
    };
    for (const Case& c : cases) {
        const QString text = c.before + c.name + c.after;
        SCOPED_TRACE(text.toStdString());
        const QString alone = DistinctCut::Cut(text, c.width, Letters);
        ASSERT_TRUE(names.ReadsAsOther(alone, c.name, c.before, c.after)) << "the fixture cuts alike: " << alone.toStdString();
        const QString shown = DistinctCut::CutAmong({text, c.width, {}}, Letters, {{&names}, c.before, c.after});
        EXPECT_LE(shown.size(), c.width) << shown.toStdString();
        EXPECT_TRUE(shown.contains(kSign)) << shown.toStdString();
        EXPECT_FALSE(names.ReadsAsOther(shown, c.name, c.before, c.after)) << shown.toStdString();
        // With the rows of one page as more names, the same cut.
        const DistinctCut::Names page(QStringList{c.name, QStringLiteral("Anne-Sophie Lindqvist-Hoffmann")});
        EXPECT_EQ(DistinctCut::CutAmong({text, c.width, {}}, Letters, {{&names, &page}, c.before, c.after}), shown);
    }
    // A name alike to none at its cut keeps the cut it has alone.
    const QString alone = DistinctCut::Cut(keepers.at(3), 15, Letters);
    EXPECT_EQ(DistinctCut::CutAmong({keepers.at(3), 15, {}}, Letters, {{&names}, {}, {}}), alone);
    // Names joined from parts read as every part's; names after a shared
    // start are their rests, as a label's second line shows them.
    const DistinctCut::Names others(QStringList{QStringLiteral("Anne-Sophie Lindqvist-Hoffmann")});
    const DistinctCut::Names joined = DistinctCut::Names::Joined({&names, &others});
    EXPECT_EQ(joined.Count(), keepers.size() + 1);
    EXPECT_TRUE(joined.ReadsAsOther(QStringLiteral("Anne\u2026mann"), keepers.at(0)));
    const DistinctCut::Names rests = names.After(QStringLiteral("Marie-Claire "));
    EXPECT_EQ(rests.Count(), 3);
    EXPECT_TRUE(rests.ReadsAsOther(QStringLiteral("Du\u2026Martin"), QStringLiteral("Dubois de la Fontaine-Martin")));
    EXPECT_FALSE(rests.ReadsAsOther(QStringLiteral("Dub\u2026Martin"), QStringLiteral("Dubois de la Fontaine-Martin")));
    // Without names, the cut alone.
    EXPECT_EQ(DistinctCut::CutAmong({keepers.at(0), 20, {}}, Letters, {}), DistinctCut::Cut(keepers.at(0), 20, Letters));
}

namespace {

// Letters of three widths, a pair of them set closer, the sum rounded to
// whole units as a page's widths are: a piece grows with each letter.
double Set(const QString& text, qsizetype)
{
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        width += 1 + (text.at(i).unicode() % 3) * 0.5;
        if (i > 0 && text.at(i - 1) == QLatin1Char('A') && text.at(i) == QLatin1Char('V'))
            width -= 0.3;
    }
    return std::round(width);
}

} // namespace

// Where a text's letters stand, however far off from its pieces' widths,
// only tells the cut where to start looking: every cut is the one the
// measure alone gives, cut alone, apart and among names.
TEST(DistinctCut, WhereTheLettersStandLeavesEveryCutAsTheMeasureAloneGivesIt)
{
    std::mt19937 random(20270102);
    const QString letters = QStringLiteral("AVBCDEFGHIJKLMNOPQRSTUWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.,\u00e9\u00fc");
    const auto word = [&] {
        QString w;
        const int length = std::uniform_int_distribution<int>(1, 9)(random);
        for (int i = 0; i < length; ++i)
            w += letters.at(std::uniform_int_distribution<qsizetype>(0, letters.size() - 1)(random));
        return w;
    };
    const auto text = [&] {
        QStringList words;
        const int count = std::uniform_int_distribution<int>(1, 8)(random);
        for (int i = 0; i < count; ++i)
            words << word();
        return words.join(QLatin1Char(' '));
    };
    // The letters' places off by up to a few units either way, or all too
    // narrow or too wide.
    for (const double bias : {1.0, 0.6, 1.5}) {
        const double off = bias == 1.0 ? 3.0 : 0.0;
        const DistinctCut::Positions places = [&](const QString& t, qsizetype) {
            QList<double> at{0};
            double x = 0;
            for (qsizetype i = 0; i < t.size(); ++i) {
                x += (1 + (t.at(i).unicode() % 3) * 0.5) * bias;
                at << x + std::uniform_real_distribution<double>(-off, off)(random);
            }
            return at;
        };
        for (int round = 0; round < 60; ++round) {
            QList<DistinctCut::Item> items;
            QStringList names;
            const int count = std::uniform_int_distribution<int>(1, 6)(random);
            const QString shared = text();
            for (int i = 0; i < count; ++i) {
                // Texts alike at their start or end among them.
                QString t = i % 2 == 0 ? shared + QLatin1Char(' ') + text() : text() + QLatin1Char(' ') + shared;
                const QString kept = i % 3 == 0 ? QStringLiteral(":") + word() : QString();
                t += kept;
                items.append({t, double(std::uniform_int_distribution<int>(3, 40)(random)), kept});
                names << t;
            }
            const DistinctCut::Names among(names);
            SCOPED_TRACE(names.join(QLatin1Char('|')).toStdString());
            EXPECT_EQ(DistinctCut::CutApart(items, Set, places), DistinctCut::CutApart(items, Set));
            for (const DistinctCut::Item& item : items) {
                EXPECT_EQ(DistinctCut::Cut(item.text, item.width, Set, item.keptEnd, places),
                          DistinctCut::Cut(item.text, item.width, Set, item.keptEnd));
                EXPECT_EQ(DistinctCut::CutAmong(item, Set, {{&among}, {}, {}}, places),
                          DistinctCut::CutAmong(item, Set, {{&among}, {}, {}}));
            }
        }
    }
}

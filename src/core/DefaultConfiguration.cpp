#include "core/Prefs.h"

#include "core/Locations.h"
#include "core/LockPasswordKeeper.h"
#include "core/PrefsSupport.h"
#include "core/Trail.h"

#include <QFileInfo>
#include <QStringList>
#include <iterator>

namespace {

using namespace Prefs;

// What the companion program takes over, in the order it expects; some
// indices appear twice and give a line each time.
constexpr StringPref kStringIndices[] = {
    kTimeTerm, {90}, {7},  {9},  {92}, {44}, {45}, {16}, {10}, {17}, {18}, {28}, {55}, {11}, {14}, {5},
    {13}, {67}, {76}, {12}, {31}, {42}, {34}, {15}, {43}, {94}, {70}, kPaymentLabel, kAdjustmentLabel, {27},
    kInvoiceCategoryName, {75}, {20}, {21}, {22}, {23}, {24}, {25}, {32}, {33}, {34}, kStandardRateName,
    kTimeTerm, {90}, {92}, {94}, {93}, {73}, {51}, {52}, {53}, {78}, {79}, {1}, kCurrencySymbol, {5}, {57},
    {59}, {60}, kCompanionLockPassword,
};
constexpr BoolPref kBoolIndices[] = {{0}, {1}, {2}, {4}, {5}, {7}, {8}, kAlwaysRoundUp, {21}, kCumulativeTaxes,
                                     kCompanionLock, {145}};
constexpr BytePref kByteIndices[] = {kBillingIncrement, {5}, {13}, {28}};

static_assert(std::size(kStringIndices) + std::size(kBoolIndices) + std::size(kByteIndices) == 76);

// A tab or line end inside a value would split the line the companion reads.
QString oneLine(QString value)
{
    value.replace(QLatin1Char('\t'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// One plain line in Base64, broken into lines of at most 76 characters.
QByteArray encodeLine(const QString& line)
{
    const QByteArray encoded = line.toUtf8().toBase64();
    QByteArray wrapped;
    for (qsizetype pos = 0; pos < encoded.size(); pos += 76) {
        if (pos > 0)
            wrapped.append('\n');
        wrapped.append(encoded.mid(pos, 76));
    }
    return wrapped;
}

} // namespace

namespace Prefs {

void WriteDefaultConfigFile()
{
    Trail("Prefs.WriteDefaultConfigFile", [&] {
        const QString folder = Locations::DataFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        // The lock is on but its password could not be had this run: the
        // file as last written carries it, and a copy without it would
        // leave the timekeepers' lock with no password.
        if (LockPasswordKeeper::Unresolved(BoolPrefs(kCompanionLock)))
            return;

        QList<QByteArray> encoded;
        for (const StringPref pref : kStringIndices)
            encoded.append(
                encodeLine(QStringLiteral("Str-%1\t%2").arg(QString::number(pref.index), oneLine(StringPrefs(pref)))));
        for (const BoolPref pref : kBoolIndices)
            encoded.append(encodeLine(QStringLiteral("Bool-%1\t%2").arg(pref.index).arg(BoolPrefs(pref) ? 1 : 0)));
        for (const BytePref pref : kByteIndices)
            encoded.append(encodeLine(QStringLiteral("Byt-%1\t%2").arg(pref.index).arg(BytePrefs(pref))));

        // The file carries a secret (the companion's lock password): it is
        // written readable by its owner only. A failure is not reported.
        PrefsSupport::SaveOwnerOnly(Locations::DataFile(kDefaultConfigFileName()), encoded.join('\n').toBase64());
    });
}

} // namespace Prefs

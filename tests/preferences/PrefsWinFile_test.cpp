// The window over its real pages: opening it and showing every page stores
// nothing, and the preferences file it writes on closing is well-formed XML
// that reads back into the very settings the window left.
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "core/Prefs.h"
#include "preferences/PrefsWin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every entry of every array, as text, so two states compare at once.
QStringList everySetting()
{
    QStringList all;
    // The Max constants are the last valid index, not a count, hence <= in each of these loops.
    for (int i = 0; i <= Prefs::kShortPrefsMax; ++i)
        all << QStringLiteral("sho-%1=%2").arg(i).arg(Prefs::ShortPrefs(i));
    // Seventeen significant digits tell any two different doubles apart, so rounding in the text
    // cannot hide a change.
    for (int i = 0; i <= Prefs::kDoublePrefsMax; ++i)
        all << QStringLiteral("dbl-%1=%2").arg(i).arg(Prefs::DoublePrefs(i), 0, 'g', 17);
    for (int i = 0; i <= Prefs::kBoolPrefsMax; ++i)
        all << QStringLiteral("boo-%1=%2").arg(i).arg(Prefs::BoolPrefs(i));
    for (int i = 0; i <= Prefs::kStringPrefsMax; ++i)
        all << QStringLiteral("str-%1=%2").arg(i).arg(Prefs::StringPrefs(i));
    for (int i = 0; i <= Prefs::kBytePrefsMax; ++i)
        all << QStringLiteral("byt-%1=%2").arg(i).arg(Prefs::BytePrefs(i));
    for (int i = 0; i <= Prefs::kShowFldPrefsMax; ++i)
        all << QStringLiteral("fld-%1=%2").arg(i).arg(Prefs::ShowFldPrefs(i));
    return all;
}

// The entries that differ, "before -> after", for a readable failure.
std::string changes(const QStringList& before, const QStringList& after)
{
    QStringList differ;
    // Both lists come from everySetting, so the same position means the same setting.
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i) {
        if (before.at(i) != after.at(i))
            differ << before.at(i) + QStringLiteral(" -> ") + after.at(i);
    }
    return differ.join(QStringLiteral("; ")).toStdString();
}

template <typename T>
T* control(QWidget* window, const char* name)
{
    // A missing control is recorded as a failure but null is still returned, so callers must test
    // the pointer before using it.
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(PrefsWinFile, OpeningStoresNothingAndTheWrittenFileReadsBackTheSame)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    Prefs::InitPrefs();
    Prefs::InitChartColors();
    // Taken after the Init calls, so that what they fill in does not count as a change made by the
    // window.
    const QStringList before = everySetting();

    PrefsWin::ShowPrefs();
    PrefsWin* window = PrefsWin::Existing();
    ASSERT_NE(window, nullptr);
    for (int number = 1; number <= 20; ++number)
        window->ShowPage(number);
    // Asks for the window a second time while it is open; this too must store nothing.
    PrefsWin::ShowPrefs();
    EXPECT_EQ(changes(before, everySetting()), "");

    // A change of each kind, made as a user makes it.
    window->ShowPage(2);
    QCheckBox* skip = control<QCheckBox>(window, "SkipDuplicatesCB");
    ASSERT_NE(skip, nullptr);
    const bool skipped = skip->isChecked();
    // Clicks near the left edge, on the box itself. The default is the widget's centre, which in a
    // wide check box can lie beyond the caption, where a click does nothing.
    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(4, skip->height() / 2));
    EXPECT_NE(skip->isChecked(), skipped);
    window->ShowPage(6);
    QLineEdit* rate = control<QLineEdit>(window, "nef0");
    QLineEdit* name = control<QLineEdit>(window, "ef6");
    ASSERT_TRUE(rate && name);
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("8.25"));
    Q_EMIT rate->editingFinished();
    name->selectAll();
    // The name holds characters that XML must escape, so it tests both the writing and the
    // reading.
    QTest::keyClicks(name, QStringLiteral("GST & \"<QST>\""));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 8.25);
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'|').toStdString();

    window->close();
    // No event loop runs here, so a deletion posted by closing has to be carried out by hand. The
    // settings are read after it and include whatever closing changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList left = everySetting();
    const QString file = folders.PreferencesFile(Prefs::kPrefsFileName());
    ASSERT_TRUE(QFile::exists(file));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Where xmllint is not installed this check is skipped; reading the file back below still
    // runs.
    if (!xmllint.isEmpty()) {
        EXPECT_EQ(QProcess::execute(xmllint, {QStringLiteral("--noout"), file}), 0);
    }

    // Back to defaults first, so that matching values can come only from the file and not from
    // memory.
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(changes(left, everySetting()), "");
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax1Name), QStringLiteral("GST & \"<QST>\""));
}

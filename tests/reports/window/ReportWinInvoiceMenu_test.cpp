/*
 * Opens invoice 57 in a window, runs the invoice commands of its Report menu with scripted answers
 * in place of dialogs, and checks what each command leaves behind. One plain test feeds hand-made
 * states straight to the menu model; the window tests each begin with MakeShown, which sets the
 * shared window pointer. Answers are queued before a command runs, because the command asks for
 * them while it runs, and the date comes from a field a test may change between commands. Results
 * are then read from several sides that must agree: the rows in the invoice database, the balance
 * in memory, the text on the page and the menu itself.
 */
#include "core/StringUtils.h"
#include "InvoiceWinTestFixture.h"

#include "core/HoursAndMoney.h"
#include "core/UtilitiesDates.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ProjectListing.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/window/InvoiceMenuModel.h"
#include "reports/window/items/TextRect.h"

#include "lists/ListChoices.h"
#include "lists/ListChooserDlg.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QListView>
#include <QMenu>

namespace {

// Separators come through as the caption "-", so comparing this list checks the grouping and order
// of the entries as well as their words.
QStringList invoiceMenuCaptions(const QList<InvoiceMenuModel::Entry>& entries)
{
    QStringList captions;
    for (const InvoiceMenuModel::Entry& entry : entries)
        captions << entry.caption;
    return captions;
}

// The helpers below use the window without testing it, so a test must call MakeShown and assert
// that the window is not null before it uses them.
class ReportWinInvoiceMenuTest : public InvoiceWinTest {
protected:
    // A new invoice 57 of project Alpha (charges 300) in its window.
    std::shared_ptr<Invoice> MakeShown(int descriptions = 0)
    {
        // The window comes back through the pointer argument. A null one is only noted here, since
        // an ASSERT cannot be used in a function that returns a value; the test has to stop
        // itself.
        auto invoice = MakeInvoiceShown(57, &window, descriptions);
        EXPECT_NE(window, nullptr);
        if (window)
            window->Controller().InvoiceCommands().InvoiceDateAsker = [this](const QString&, const QPoint&) {
                // Read at the moment the date is asked, not when the asker is installed, so a test
                // can set another date before each command. A null date plays the part of a
                // cancelled date dialog.
                return lineDate;
            };
        return invoice;
    }

    // The captions of the invoice items in the window's Report menu.
    [[nodiscard]] QStringList MenuCaptions() const
    {
        QStringList captions;
        for (const QAction* item : window->Menus().InvoiceItems()) {
            // A separator with a text would be drawn as a titled section.
            EXPECT_TRUE(!item->isSeparator() || item->text().isEmpty());
            // Separators are written as "-", the same mark the menu model uses, so that lists of
            // both kinds read alike.
            captions << (item->isSeparator() ? QStringLiteral("-") : StringUtils::FromMenuText(item->text()));
        }
        return captions;
    }

    // Runs the item as a click would: the command, with its questions, is finished when trigger
    // returns.
    void Choose(const QString& caption) const
    {
        for (QAction* item : window->Menus().InvoiceItems()) {
            if (StringUtils::FromMenuText(item->text()) == caption) {
                item->trigger();
                // Leave the loop at once: the command may have rebuilt the very items being
                // walked, as adding a payment does when it brings in a removal item. It also keeps
                // a caption that occurs twice from running two commands.
                return;
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }

    // Reads one column of the lines added by hand to invoice 57, straight from the database, so a
    // test sees what was stored and not what the invoice object holds. The column name is put into
    // the SQL text because a name cannot be bound as a value.
    [[nodiscard]] QVariantList AddedLines(const char* column) const
    {
        QVariantList values;
        auto rows = DBOps::InvoiceDB()->DBSelect(
            QStringLiteral("SELECT %1 FROM InvoiceDataTable WHERE ind_InvoiceNum = 57 AND ind_JobID < 0 "
                           "ORDER BY ind_ID")
                .arg(QString::fromLatin1(column)));
        // No result at all gives an empty list, just as no rows do. The order by ind_ID lets a
        // test expect the values in a fixed sequence.
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            values << rows->IdxField(0);
        return values;
    }

    // Finds the field by its ID, in the header first and then in the footer. The text given when
    // there is none equals no formatted amount, so a page that lost the field fails the
    // comparison.
    [[nodiscard]] QString AmountDueShown() const
    {
        const ReportPage& page = window->Controller().Page();
        for (TextRect* field : page.HeaderFields() + page.FooterFields()) {
            if (field->ID == 51)
                return field->GetText();
        }
        return QStringLiteral("(none)");
    }

    // Whole cents make balances comparable with ==. Rounding matters: 0.29 * 100 is a little under
    // 29 as a double and would be cut to 28 by a plain cast.
    static long long Cents(double amount) { return std::llround(amount * 100); }

    // Null until MakeShown fills it.
    ReportWin* window = nullptr;
    // A valid date from the start, so a test that doesn't care about dates can add lines without
    // setting one.
    QDate lineDate{2026, 3, 12};
};

} // namespace

// The captions come in groups, each closed by a separator: the add commands, with the restore
// command once the invoice is saved; then the removals, for just the kinds of line it has; then
// the descriptions, offered only while it is unsaved and shows them.
TEST(InvoiceMenuModelTest, TheItemsFollowTheInvoicesState)
{
    const QList<InvoiceMenuModel::Project> projects{{7, QStringLiteral("Acme:Alpha")}};
    // The defaults stand for an invoice with no project found and the ordinary word for a project;
    // passing "Matter" shows that the word reaches the caption.
    const auto state = [](bool saved, bool payments, bool adjustments, int descriptions,
                          const QList<InvoiceMenuModel::Project>& found = {}, const char* word = "Project") {
        InvoiceMenuModel::State s;
        s.saved = saved;
        s.hasPayments = payments;
        s.hasAdjustments = adjustments;
        s.descriptionsSetting = descriptions;
        s.projects = found;
        s.projectWord = QString::fromLatin1(word);
        return s;
    };
    struct Case {
        const char* name;
        InvoiceMenuModel::State state;
        QStringList captions;
    };
    // The last case differs from the one showing legal terms mainly in being saved: its
    // descriptions setting is on and a project is found, yet no item to edit descriptions appears.
    const std::vector<Case> cases{
        {"new, nothing added", state(false, false, false, 0), {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-")}},
        {"saved, two payments and an adjustment",
         state(true, true, true, 0),
         {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("Restore Invoiced Entries"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("Remove Adjustment"), QStringLiteral("-")}},
        {"new with an adjustment",
         state(false, false, true, 0),
         {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Remove Adjustment"), QStringLiteral("-")}},
        {"new showing descriptions, legal terms",
         state(false, false, false, 2, projects, "Matter"),
         {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Edit Matter Descriptions"), QStringLiteral("-")}},
        {"new showing descriptions, no project found",
         state(false, false, false, 1),
         {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Edit Project Descriptions"), QStringLiteral("-")}},
        {"saved showing descriptions",
         state(true, false, false, 1, projects),
         {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("Restore Invoiced Entries"), QStringLiteral("-")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<InvoiceMenuModel::Entry> entries = InvoiceMenuModel::Entries(c.state);
        EXPECT_EQ(invoiceMenuCaptions(entries), c.captions);
        for (const InvoiceMenuModel::Entry& entry : entries) {
            // The entry must hand on the projects of the state unchanged, an empty list included.
            // A missing entry is not noticed here but by the comparison of captions above.
            if (entry.command == InvoiceMenuModel::Command::EditProjectDescriptions) {
                EXPECT_EQ(entry.projects, c.state.projects);
            }
        }
    }
}

// A payment typed badly is asked again; added, it is in the invoice file,
// on the page and in the balance, and can be taken off again.
TEST_F(ReportWinInvoiceMenuTest, APaymentAddedAndRemovedThroughTheMenu)
{
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MenuCaptions(), (QStringList{QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-")}));
    // The invoice items stand at the head of the Report menu, before whatever else it holds.
    EXPECT_EQ(StringUtils::FromMenuText(window->Menus().Menu(QStringLiteral("ReportMenu"))->actions().first()->text()),
              QStringLiteral("Add Payment"));
    ASSERT_EQ(Cents(invoice->Balance()), 30000);
    // Counts taken before the payment, so that the checks below look at the change alone and don't
    // depend on how many grids and groups the invoice starts with.
    const int grids = window->Controller().Grids()->GetGridCount();
    const qsizetype groups = invoice->GetInvoiceData().size();
    // A payment goes into the invoice file at once, so it must leave the flag for unsaved changes
    // as it was, whichever value that is.
    const bool dirty = invoice->Dirty();

    // Texts are used in the order queued: the amount refused, the amount taken, the note. The
    // yes/no answer is queued last but used before the note, as the balance is questioned as soon
    // as the amount is known.
    prompter->AnswerText(QStringLiteral("fifty"));
    prompter->AnswerText(QStringLiteral("1,000.50"));
    prompter->AnswerText(QStringLiteral("cheque 12"));
    prompter->AnswerBool(true); // the negative balance: go on
    // The first answer is refused, the second taken as typed.
    Choose(QStringLiteral("Add Payment"));
    // The log holds the course of the talk: amount asked, alert, amount asked again with the
    // refused text in the field, question about the balance.
    ASSERT_GE(prompter->Log().size(), 4u);
    EXPECT_EQ(prompter->Log().at(0).message, QStringLiteral("Payment amount:"));
    EXPECT_EQ(prompter->Log().at(1).kind, QStringLiteral("Alert"));
    EXPECT_TRUE(prompter->Log().at(1).message.contains(QStringLiteral("fifty")));
    EXPECT_EQ(prompter->Log().at(2).request.defaultText, QStringLiteral("fifty"));
    // Asked with No as the answer Return gives.
    EXPECT_EQ(prompter->Log().at(3).kind, QStringLiteral("DeleteConfirm"));
    // 300 less 1000.50 is -700.50; the payment itself is named as a positive amount.
    EXPECT_EQ(prompter->Log().at(3).message,
              QStringLiteral("This payment of %1 leaves a balance of %2.")
                  .arg(CurrencyFormat::FormatCurr(1000.50, true), CurrencyFormat::FormatCurr(-700.50, true)));

    // The file keeps the amount as a plain decimal, whatever the locale.
    EXPECT_EQ(AddedLines("ind_Total"), (QVariantList{QStringLiteral("-1000.50")}));
    // A single value here also shows that the refused first answer left no line behind.
    EXPECT_EQ(AddedLines("ind_TypeCode"), (QVariantList{47}));
    EXPECT_EQ(Cents(invoice->Balance()), 30000 - 100050);
    // An added line brings one group in the invoice's data and one grid on the page.
    EXPECT_EQ(invoice->GetInvoiceData().size(), groups + 1);
    EXPECT_EQ(window->Controller().Grids()->GetGridCount(), grids + 1);
    EXPECT_EQ(AmountDueShown(), CurrencyFormat::FormatCurr(invoice->Balance(), true));
    // A page built again shows it too.
    window->Controller().RefreshReport();
    EXPECT_EQ(AmountDueShown(), CurrencyFormat::FormatCurr(invoice->Balance(), true));
    // Rebuilding must not add the payment's grid a second time.
    EXPECT_EQ(window->Controller().Grids()->GetGridCount(), grids + 1);
    EXPECT_EQ(invoice->Dirty(), dirty);
    // The restore command is still absent: storing a payment does not make the invoice a saved
    // one.
    EXPECT_EQ(MenuCaptions(), (QStringList{QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("-")}));

    // One payment: straight to the question; No keeps it, Yes takes it off.
    prompter->AnswerBool(false);
    // No chooser is set in this test, since a single payment leaves nothing to choose.
    Choose(QStringLiteral("Remove Payment"));
    EXPECT_EQ(AddedLines("ind_ID").size(), 1);
    // It cannot be undone: asked with No as the default answer.
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("DeleteConfirm"));
    // The question names the line by its amount and date.
    EXPECT_EQ(prompter->Log().back().message,
              QStringLiteral("Remove the payment of ") + CurrencyFormat::FormatCurr(-1000.5, false) +
                  QStringLiteral(" dated ") + Utilities::FullYearDateText(lineDate) + QStringLiteral("?"));
    prompter->AnswerBool(true);
    Choose(QStringLiteral("Remove Payment"));
    EXPECT_TRUE(AddedLines("ind_ID").isEmpty());
    // Each measure is back at its starting value: the charges of 300, the groups, the grids, the
    // amount on the page and the menu.
    EXPECT_EQ(Cents(invoice->Balance()), 30000);
    EXPECT_EQ(invoice->GetInvoiceData().size(), groups);
    EXPECT_EQ(window->Controller().Grids()->GetGridCount(), grids);
    EXPECT_EQ(AmountDueShown(), CurrencyFormat::FormatCurr(300, true));
    EXPECT_EQ(MenuCaptions(), (QStringList{QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-")}));
}

// An amount with letters in it is refused whole and asked again, never
// read as the digits it holds.
TEST_F(ReportWinInvoiceMenuTest, AnAmountWithLettersIsRefusedWithAMessage)
{
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    // The last one ends in the letter O, not a zero. A reading that picked out the digits would
    // take these as 12, 12.5 and 1.
    for (const char* typed : {"12abc", "12.5x", "$1O"}) {
        SCOPED_TRACE(typed);
        prompter->AnswerText(QString::fromLatin1(typed));
        // The size before the command is the index of the first entry it will log, so the checks
        // hold in later rounds too, when the log already has entries.
        const size_t asked = prompter->Log().size();
        ReportInvoiceCommands& commands = window->Controller().InvoiceCommands();
        // Only one text is queued. The refusal leads to a second question, which finds no answer
        // and counts as cancelled, and that ends the asking with -1.
        EXPECT_EQ(commands.AddInvoiceItem(InvoiceLineCode::kAdjustment), -1); // then cancelled
        ASSERT_GE(prompter->Log().size(), asked + 2);
        // The field keeps the letters for the reading to refuse.
        EXPECT_TRUE(prompter->Log().at(asked).request.filter.isEmpty());
        EXPECT_FALSE(prompter->Log().at(asked).request.numTest);
        EXPECT_EQ(prompter->Log().at(asked + 1).kind, QStringLiteral("Alert"));
        EXPECT_TRUE(prompter->Log().at(asked + 1).message.contains(QString::fromLatin1(typed)));
        EXPECT_TRUE(AddedLines("ind_ID").isEmpty());
        EXPECT_EQ(Cents(invoice->Balance()), 30000);
    }
}

// Removing an adjustment names it in the question.
TEST_F(ReportWinInvoiceMenuTest, TheRemovalQuestionNamesTheAdjustment)
{
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    lineDate = QDate(2026, 3, 12);
    prompter->AnswerText(QStringLiteral("-25"));
    prompter->AnswerText(QStringLiteral("n"));
    // The result is 1 when a line was added. 300 - 25 leaves 275, so no question about a negative
    // balance comes up and two texts are enough.
    ASSERT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(InvoiceLineCode::kAdjustment), 1);
    prompter->AnswerBool(false);
    window->Controller().InvoiceCommands().HandleRemoveInvoiceAdjustment();
    ASSERT_FALSE(prompter->Log().empty());
    const QString asked = prompter->Log().back().message;
    EXPECT_TRUE(asked.contains(QStringLiteral("adjustment"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(CurrencyFormat::FormatCurr(-25, false))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(Utilities::FullYearDateText(QDate(2026, 3, 12)))) << asked.toStdString();
    // The answer was No, so the line is still there.
    EXPECT_EQ(AddedLines("ind_ID").size(), 1);
}

// The adjustments offered for removal keep their signs: a credit of -44.46
// and a charge of 44.46 read apart in the chooser the window opens.
TEST_F(ReportWinInvoiceMenuTest, AdjustmentsOfferedForRemovalKeepTheirSigns)
{
    MakeShown();
    ASSERT_NE(window, nullptr);
    lineDate = QDate(2026, 3, 12);
    // The balance goes from 300 to 255.54 and back to 300; it never falls below zero, so each
    // round needs just the amount and the note.
    for (const char* amount : {"-44.46", "44.46"}) {
        prompter->AnswerText(QString::fromLatin1(amount));
        prompter->AnswerText(QStringLiteral("n"));
        ASSERT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(InvoiceLineCode::kAdjustment), 1);
    }
    QStringList rows;
    window->Controller().InvoiceCommands().InvoiceLineChooser = [&](const QList<InvoiceLineValues>& offered,
                                                                    const QString& noun) -> std::optional<int> {
        // The chooser the window opens otherwise, read from its list.
        ListChooserDlg dialog(offered, noun);
        // The dialog is built but never run, so nothing waits for a click; its list is already
        // filled and can be read through the model.
        const QAbstractItemModel* model = dialog.List()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        // The answer is an index into the lines offered: 0 picks the credit of -44.46, which the
        // question below must then name.
        return 0;
    };
    prompter->AnswerBool(false);
    window->Controller().InvoiceCommands().HandleRemoveInvoiceAdjustment();
    const QString dated = Utilities::FullYearDateText(QDate(2026, 3, 12)) + QStringLiteral(" \u2014 ");
    // The rows keep the order in which the lines were added, each with its date before the amount.
    EXPECT_EQ(rows, (QStringList{dated + CurrencyFormat::FormatCurr(-44.46, true),
                                 dated + CurrencyFormat::FormatCurr(44.46, true)}));
    EXPECT_NE(rows.value(0), rows.value(1));
    EXPECT_TRUE(prompter->Log().back().message.contains(CurrencyFormat::FormatCurr(-44.46, false)))
        << prompter->Log().back().message.toStdString();
    EXPECT_EQ(AddedLines("ind_ID").size(), 2);
}

// Cancelling the amount, the negative-balance question or the date adds
// nothing and says nothing; a cancelled note still adds the line.
TEST_F(ReportWinInvoiceMenuTest, WhatACancelAddsAndWhatItDoesNot)
{
    // The cases share one invoice and run in order, so each balance is the running one in cents:
    // 30000 until the first line is added, then 25000, then 0. A case put in between changes those
    // after it.
    struct Case {
        const char* name;
        QString code;
        QStringList texts; // the amount, then the note
        QList<bool> answers;
        bool dated;
        int result;
        long long balance;
    };
    // A payment of 400 would leave -100 and an adjustment of -300.01 would leave -0.01, so both
    // are questioned. The last case brings 250 down to exactly 0, which is not negative, so no
    // answer is queued for it. Where No is given, the amount is asked again, finds no text and is
    // cancelled.
    const std::vector<Case> cases{
        {"amount cancelled", InvoiceLineCode::kPayment, {}, {}, true, -1, 30000},
        {"negative balance declined", InvoiceLineCode::kPayment, {QStringLiteral("400")}, {false}, true, -1, 30000},
        {"negative adjustment declined", InvoiceLineCode::kAdjustment, {QStringLiteral("-300.01")}, {false}, true, -1, 30000},
        {"date cancelled", InvoiceLineCode::kPayment, {QStringLiteral("50"), QStringLiteral("note")}, {}, false, -1, 30000},
        {"note cancelled", InvoiceLineCode::kPayment, {QStringLiteral("50")}, {}, true, 1, 25000},
        {"balance to exactly zero", InvoiceLineCode::kAdjustment, {QStringLiteral("-250"), QStringLiteral("x")}, {}, true, 1, 0},
    };
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case must use up its own texts. One left over would be read first by the next case:
        // "note", had the cancelled date come before it, would be taken there as an amount and
        // refused with an alert.
        for (const QString& text : c.texts)
            prompter->AnswerText(text);
        for (bool answer : c.answers)
            prompter->AnswerBool(answer);
        lineDate = c.dated ? QDate(2026, 3, 12) : QDate();
        // Counted anew for each case, since lines added by earlier ones stay on the invoice.
        const qsizetype before = AddedLines("ind_ID").size();
        const size_t asked = prompter->Log().size();
        EXPECT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(c.code), c.result);
        EXPECT_EQ(AddedLines("ind_ID").size(), before + (c.result == 1 ? 1 : 0));
        EXPECT_EQ(Cents(invoice->Balance()), c.balance);
        // Looks only at the entries this case logged; questions are allowed among them, alerts are
        // not.
        for (size_t i = asked; i < prompter->Log().size(); ++i)
            EXPECT_NE(prompter->Log().at(i).kind, QStringLiteral("Alert"));
    }
    // Two of the cases added a line. The cancelled note is stored as an empty text.
    EXPECT_EQ(AddedLines("ind_Note"), (QVariantList{QString(), QStringLiteral("x")}));
}

// A payment that would leave the invoice owing the client is asked about,
// naming the payment and the balance it leaves, No the answer Return gives;
// No goes back to the amount with the text typed, to be mended.
TEST_F(ReportWinInvoiceMenuTest, NoToANegativeBalanceGoesBackToTheAmountTyped)
{
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    lineDate = QDate(2026, 3, 12);
    // 300 - 400 is -100, which brings the question; after No, 300 - 250 leaves 50 and the command
    // goes on to the note without asking again.
    prompter->AnswerText(QStringLiteral("400"));
    prompter->AnswerBool(false); // no negative balance: back to the amount
    prompter->AnswerText(QStringLiteral("250"));
    prompter->AnswerText(QStringLiteral("cheque 7"));
    const size_t asked = prompter->Log().size();
    EXPECT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(InvoiceLineCode::kPayment), 1);
    // At least four entries: the amount, the question, the amount again and one more after it.
    ASSERT_GE(prompter->Log().size(), asked + 4);
    const ScriptedPrompter::Asked& question = prompter->Log().at(asked + 1);
    EXPECT_EQ(question.kind, QStringLiteral("DeleteConfirm"));
    EXPECT_EQ(question.message, QStringLiteral("This payment of %1 leaves a balance of %2.")
                                    .arg(CurrencyFormat::FormatCurr(400, true), CurrencyFormat::FormatCurr(-100, true)));
    const ScriptedPrompter::Asked& again = prompter->Log().at(asked + 2);
    EXPECT_EQ(again.kind, QStringLiteral("Ask"));
    EXPECT_EQ(again.message, QStringLiteral("Payment amount:"));
    // The field is filled with the text as typed, not with an amount formatted anew.
    EXPECT_EQ(again.request.defaultText, QStringLiteral("400"));
    EXPECT_EQ(AddedLines("ind_Total"), (QVariantList{QStringLiteral("-250.00")}));
    EXPECT_EQ(Cents(invoice->Balance()), 5000);
}

// With several payments the chooser picks one; cancelling it changes
// nothing.
TEST_F(ReportWinInvoiceMenuTest, SeveralPaymentsAreChosenFromAList)
{
    const auto invoice = MakeShown();
    ASSERT_NE(window, nullptr);
    for (const char* amount : {"10", "20"}) {
        prompter->AnswerText(QString::fromLatin1(amount));
        prompter->AnswerText(QStringLiteral("n"));
        ASSERT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(InvoiceLineCode::kPayment), 1);
    }
    QList<InvoiceLineValues> offered;
    // Empty at first, which is how the chooser reports a cancel. The lambda below holds it by
    // reference, so setting it later changes the answer of the same chooser.
    std::optional<int> pick;
    window->Controller().InvoiceCommands().InvoiceLineChooser = [&](const QList<InvoiceLineValues>& choices,
                                                                    const QString& noun) {
        offered = choices;
        EXPECT_EQ(noun, QStringLiteral("Payment"));
        return pick;
    };
    window->Controller().InvoiceCommands().HandleRemoveInvoicePayment();
    ASSERT_EQ(offered.size(), 2);
    // Payments are offered with their stored sign, so the payment of 20 is -20. The number has an
    // exact double, and plain equality is enough.
    EXPECT_EQ(offered.at(1).amount, -20.0);
    EXPECT_TRUE(offered.at(1).date.has_value());
    EXPECT_EQ(AddedLines("ind_ID").size(), 2);

    // Indexes count from 0, so 1 takes the second payment, the 20, off again. What stays is 300 -
    // 10 = 290.
    pick = 1;
    prompter->AnswerBool(true);
    window->Controller().InvoiceCommands().HandleRemoveInvoicePayment();
    EXPECT_EQ(AddedLines("ind_Total"), (QVariantList{QStringLiteral("-10.00")}));
    EXPECT_EQ(Cents(invoice->Balance()), 29000);
    // The invoice's own list must have lost the payment too, not just the database.
    ASSERT_EQ(invoice->Payments.size(), 1);
}

// A project's description is asked with its full name; Cancel keeps it, an
// emptied text clears it in the data file.
TEST_F(ReportWinInvoiceMenuTest, EditingAProjectDescriptionStoresItOrKeepsIt)
{
    MakeShown(1);
    ASSERT_NE(window, nullptr);
    const QStringList captions = MenuCaptions();
    // The word for a project comes from the settings in use, so the caption is put together here
    // and not written out.
    ASSERT_TRUE(captions.contains(QStringLiteral("Edit ") + Globals::ProjStr(1) + QStringLiteral(" Descriptions")));
    // Asks the database anew on each call, so it sees what was stored and not what the window
    // remembers.
    const auto stored = [&] {
        auto rows = DBOps::DataDB()->DBSelect(QStringLiteral("SELECT pr_Description FROM ProjectTable WHERE pr_ID = ?"),
                                              {int(Alpha)});
        // A missing row gets a text of its own, because an empty description is a proper result in
        // the last case.
        return rows && !rows->AtEnd() ? rows->IdxField(0).toString() : QStringLiteral("(none)");
    };
    struct Case {
        std::optional<QString> answer;
        QString stored;
    };
    // The order matters: the cancel follows a stored text, so keeping it can be told from clearing
    // it. No value means Cancel, while an empty string means the text was emptied and confirmed.
    const std::vector<Case> cases{
        {QStringLiteral("Phase two"), QStringLiteral("Phase two")},
        {std::nullopt, QStringLiteral("Phase two")},
        {QString(), QString()},
    };
    QString prompt;
    for (const Case& c : cases) {
        // Installed again in each round, as it answers with that round's case.
        window->Controller().InvoiceCommands().DescriptionAsker = [&](const QString& asked, const QString&) {
            prompt = asked;
            return c.answer;
        };
        // The command is run directly, with the project's ID as its argument, so no menu item has
        // to be found for the project.
        window->Controller().InvoiceCommands().RunInvoiceCommand(InvoiceMenuModel::Command::EditProjectDescriptions,
                                                                 Alpha);
        EXPECT_EQ(stored(), c.stored);
    }
    EXPECT_EQ(prompt, QStringLiteral("New description for Acme:Audit"));
}

// After a save the invoice offers its restore command and no longer its
// descriptions; the restore item asks before it restores anything.
TEST_F(ReportWinInvoiceMenuTest, ASavedInvoiceOffersRestore)
{
    MakeShown(1);
    ASSERT_NE(window, nullptr);
    // Saving is what changes the menu: the descriptions setting is still on, but the item to edit
    // them gives way to the restore command.
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    EXPECT_EQ(MenuCaptions(), (QStringList{QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("Restore Invoiced Entries"), QStringLiteral("-")}));
    // With No the restore stops at its question, and the window stays open.
    prompter->AnswerBool(false);
    Choose(QStringLiteral("Restore Invoiced Entries"));
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("Restoring invoice entries")));
    EXPECT_TRUE(window->isVisible());

    // A payment on the invoice saved from its window moves its stored
    // balance; the stored charges are those before payments.
    prompter->AnswerText(QStringLiteral("100"));
    prompter->AnswerText(QStringLiteral("n"));
    ASSERT_EQ(window->Controller().InvoiceCommands().AddInvoiceItem(InvoiceLineCode::kPayment), 1);
    auto stored = DBOps::InvoiceDB()->DBSelect(
        QStringLiteral("SELECT in_TotalCharges, in_Balance FROM InvoiceTable WHERE in_Number = 57"));
    ASSERT_TRUE(stored && !stored->AtEnd());
    // The payment of 100 leaves the stored charges at 300 and takes the stored balance down to
    // 200.
    EXPECT_EQ(Cents(stored->IdxField(0).toDouble()), 30000);
    EXPECT_EQ(Cents(stored->IdxField(1).toDouble()), 20000);

    // Rebuilding leaves one set; hiding takes them all out.
    const QMenu* menu = window->Menus().Menu(QStringLiteral("ReportMenu"));
    window->Controller().InvoiceCommands().ShowInvoiceMenu(true);
    // Counts all actions of the Report menu, not just the invoice items, so items left behind by a
    // rebuild would show in the number.
    const qsizetype shown = menu->actions().size();
    EXPECT_EQ(MenuCaptions(),
              (QStringList{QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("Restore Invoiced Entries"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("-")}));
    // Shown twice more on top of the first time: a rebuild that only added would grow the menu
    // with each call.
    window->Controller().InvoiceCommands().ShowInvoiceMenu(true);
    window->Controller().InvoiceCommands().ShowInvoiceMenu(true);
    EXPECT_EQ(menu->actions().size(), shown);
    window->Controller().InvoiceCommands().ShowInvoiceMenu(false);
    // The six are the items listed above, the two separators among them; what else the menu holds
    // stays.
    EXPECT_EQ(menu->actions().size(), shown - 6);
    EXPECT_TRUE(MenuCaptions().isEmpty());
}

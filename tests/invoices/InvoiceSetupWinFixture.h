#pragma once

// The invoice setup window over the data file of Acme (project 7, job 1007
// "Audit") and Baker (project 9, job 2001 "Review"), with an empty invoice
// file, and the clicks its tests make.
#include "InvoiceItemsFixture.h"
#include "invoices/InvoiceSetupIncludePage.h"
#include "invoices/InvoiceSetupOptionsPage.h"
#include "invoices/InvoiceSetupShowPage.h"
#include "invoices/InvoiceSetupWin.h"
#include "support/NamedControl.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>

class InvoiceSetupWinFixture : public InvoiceItemsFixture {
protected:
    InvoiceSetupWinFixture() { Prefs::StringPrefs(Prefs::kInvoiceLabel) = QStringLiteral("Invoice"); }
    ~InvoiceSetupWinFixture() override
    {
        delete InvoiceSetupWin::Current();
        InvoiceSetup::InvoicesWindowReturn = nullptr;
    }

    InvoiceSetupWin& OpenWindow()
    {
        win = InvoiceSetupWin::Open();
        return *win;
    }

    // The window's control of the name (a page's or the window's own).
    template <class Widget>
    [[nodiscard]] Widget* Control(const char* name) const
    {
        return NamedControl<Widget>(win, name);
    }
    // Entry-kind box 0 to 5.
    [[nodiscard]] QCheckBox* KindBox(qsizetype box) const { return NamedControl<QCheckBox>(win, "cb", box); }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void ClickRow(QAbstractItemView* list, int row, Qt::KeyboardModifiers keys = {})
    {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, at);
    }

    // Ready to confirm: Acme's project chosen, unmarked time entries, a
    // period round kDay.
    void FillIn()
    {
        ClickRow(Control<QListWidget>("ProjectList"), 0);
        for (int box : {0, 3}) {
            if (!KindBox(box)->isChecked())
                Click(KindBox(box));
        }
        Control<QLineEdit>("startDateFld")->setText(QStringLiteral("1/1/2008"));
        Control<QLineEdit>("endDateFld")->setText(QStringLiteral("1/31/2008"));
        Control<QLineEdit>("InvDateFld")->setText(QStringLiteral("2/1/2008"));
    }

    ScriptedPrompter::Scope prompter;
    InvoiceSetupWin* win = nullptr;
};

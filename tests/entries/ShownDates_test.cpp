// The data viewer's rows and the entry editor's date field show an entry's
// date in the one form of the date preference, the lists' form.
#include "EntryEditTestFile.h"

#include "core/UtilitiesDates.h"
#include "entries/DataViewModel.h"
#include "entries/DataViewSettings.h"
#include "entries/DataViewWin.h"
#include "entries/EntryEditDlg.h"
#include "support/DateForms.h"
#include "ui/SelectAllEditField.h"

namespace {

class ShownDatesTest : public EntryEditTestFile {
protected:
    int activity = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75});
    // The date every entry of the file carries.
    const QDate day = Utilities::DateFromInteger(45000);
};

} // namespace

TEST_F(ShownDatesTest, TheViewerAndTheEditorShowTheDateInThePreferencesForm)
{
    for (const DateForm& form : kDateForms) {
        SCOPED_TRACE(form.name);
        const UsingDateForm using_(form);
        const QString expected = InForm(day, form);
        ASSERT_EQ(Utilities::ShortDateText(day), expected) << "the preference's own routine";

        DataViewWin viewer;
        viewer.show();
        viewer.ShowData(DataViewSettings{});
        const DataViewModel& model = *viewer.Model();
        QStringList dates;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.data(model.index(row, DataViewModel::DateColumn)).toString();
            if (!text.isEmpty())
                dates << text;
        }
        ASSERT_FALSE(dates.isEmpty());
        for (const QString& text : dates)
            EXPECT_EQ(text, expected) << "viewer";

        EntryEditDlg editor(*Load(activity));
        editor.show();
        EXPECT_EQ(editor.DateFld()->Text(), expected) << "editor";
    }
}

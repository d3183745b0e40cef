#pragma once

#include "core/PrefsIndex.h"
#include "preferences/PrefBinding.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The three families of like controls that several pages of the
// preferences window share: the check boxes, the number fields and the text
// fields, each member known by its number. Each member stands for one
// setting; these tables say which, and for a number field its range, its
// decimals and when it stores. The Bind functions tie a page's control to
// its member's setting.
namespace PrefsControlTables {

// The setting of check box member (2 to 13); nothing for a number no box has.
[[nodiscard]] std::optional<Prefs::BoolPref> CheckPref(int member);

// A number field member: its setting, the values it may store, the places
// after the decimal symbol (0: a whole number, the symbol is refused), when
// what is typed is stored and, for a whole number, what it shows while the
// stored value lies outside its range.
struct NumberMember {
    std::variant<Prefs::BytePref, Prefs::ShortPref, Prefs::DoublePref> pref;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    PrefBinding::StoreWhen when = PrefBinding::StoreWhen::Typing;
    std::optional<int> fallback;
};
// The number field member (0 to 4, 10 to 12, 16); nothing for a number no
// field has.
[[nodiscard]] std::optional<NumberMember> NumberPref(int member);

// The setting of text field member (6 to 11); nothing for a number no field has.
[[nodiscard]] std::optional<Prefs::StringPref> TextPref(int member);

// The member numbers of each family, in order.
[[nodiscard]] QList<int> CheckMembers();
[[nodiscard]] QList<int> NumberMembers();
[[nodiscard]] QList<int> TextMembers();

// Ties the control to the setting of its member (which must exist). A
// number field keeps in sight whatever is typed; what is no number of its
// kind in range is refused, with a message, when the field is left.
void BindCheck(QAbstractButton* box, int member);
void BindNumber(QLineEdit* field, int member);
void BindText(QLineEdit* field, int member);

// A check box bound to its member: its caption and its tool tip (none when
// empty) take the project word once, when it is made.
[[nodiscard]] QCheckBox* MemberBox(int member, const QString& caption, QWidget* parent, const QString& tip = {});

// A field that stores only when it is left: stores what it holds now, if
// the user changed it (the window is about to write the preferences).
void CommitTyping(QLineEdit* field);

// Limits what the user types into a text field bound to pref to most
// characters; a longer stored text is still shown whole and may be
// shortened.
void LimitTyping(QLineEdit* field, Prefs::StringPref pref, int most);

// While the setting holds a value none of the bound buttons or rows stands
// for (a file edited by hand), shows fallback chosen all the same; stores
// nothing, so the setting keeps its value until the user chooses. Call
// after the control's PrefBinding.
void ShowFallback(const QList<QAbstractButton*>& buttons, Prefs::BytePref pref, QAbstractButton* fallback);
void ShowFallback(QComboBox* menu, Prefs::BytePref pref, int fallbackRow);

// The caption with every "project", in any letter case, put in the user's
// word for a project ("Project" or "Matter").
[[nodiscard]] QString WithProjectTerm(QString caption);

// An underlined caption over a group of a page's controls.
[[nodiscard]] QLabel* Heading(const QString& text, QWidget* parent);

// The name of the PDF document type, the one type a background file display
// and its file chooser take; empty before the types are made.
[[nodiscard]] QString PdfTypeName();

} // namespace PrefsControlTables

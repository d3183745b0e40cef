/*
 * Shows the timekeeper editor and leaves its decisions to UserEditForm. The constructor fills the
 * fields from the form, then connects the text signals, so each later change runs EnableOKBtn. On
 * OK, accept passes the texts to the form's Check, which either returns a problem that keeps the
 * window open or a timekeeper that becomes m_result. init shows the window and returns that
 * result, or null on Cancel.
 */
#include "lists/UserInfo.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/LEDESClassification.h"
#include "data/UserListing.h"
#include "ui/DialogParts.h"
#include "ui/WindowPlacement.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UserInfo::UserInfo(const UserListing* listing, bool importMode, QWidget* parent)
    : QDialog(parent)
    , m_form(listing, importMode)
    , m_first(new QLineEdit(this))
    , m_last(new QLineEdit(this))
    , m_code(new QLineEdit(this))
    , m_role(new QLineEdit(this))
    , m_roleName(new QLabel(this))
{
    setWindowTitle(m_form.Title());
    const UserEditFields fields = m_form.Load();
    m_first->setText(fields.first);
    m_last->setText(fields.last);
    m_code->setText(fields.code);
    m_role->setText(fields.role);
    // The completer only suggests codes and does not stop other text, so the form still checks the
    // role before OK is enabled.
    auto* roles = new QCompleter(UserEditForm::Roles(), m_role);
    roles->setCaseSensitivity(Qt::CaseInsensitive);
    m_role->setCompleter(roles);
    m_first->setMinimumWidth(140);
    m_last->setMinimumWidth(200);

    auto* grid = new QGridLayout;
    auto* firstLabel = new QLabel(QStringLiteral("First name:"), this);
    // The captions name a timekeeper with the user's word for one.
    const QString term = Prefs::StringOrDefault(Prefs::kEmployeeTerm);
    auto* codeLabel = new QLabel(term + QStringLiteral(" code:"), this);
    auto* roleLabel = new QLabel(term + QStringLiteral(" role:"), this);
    // The fields OK waits for are marked.
    DialogParts::MarkRequired(firstLabel, true);
    DialogParts::MarkRequired(codeLabel, true);
    DialogParts::MarkRequired(roleLabel, m_form.ShowsRole());
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Last name:"), this), 0, 1);
    grid->addWidget(m_first, 1, 0);
    grid->addWidget(m_last, 1, 1);
    grid->addWidget(codeLabel, 2, 0);
    grid->addWidget(roleLabel, 2, 1);
    grid->addWidget(m_code, 3, 0);
    grid->addWidget(m_role, 3, 1);
    grid->addWidget(m_roleName, 4, 1);
    // The role widgets are made in either case and just hidden, so Fields and EnableOKBtn can use
    // them without asking whether the role shows.
    roleLabel->setVisible(m_form.ShowsRole());
    m_role->setVisible(m_form.ShowsRole());
    m_roleName->setVisible(m_form.ShowsRole());
    DialogParts::UseSmallFont(m_roleName);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Connected after the fields are filled, so setText above cannot reach EnableOKBtn while m_ok
    // is still null.
    for (QLineEdit* field : {m_first, m_last, m_code, m_role})
        connect(field, &QLineEdit::textChanged, this, [this] {
            TrailHandler("UserInfo.ef.TextChange", [&] { EnableOKBtn(); });
        });
    // The editor opens where the last one closed (the first one over the
    // window it is opened from; 100 without one), with the focus in the
    // first empty field.
    DialogParts::PlaceEditor(this, Prefs::ShortPrefs(Prefs::kUserEditorLeft), Prefs::ShortPrefs(Prefs::kUserEditorTop),
                             100);
    DialogParts::FocusFirstEmpty({{m_first, m_first->text().isEmpty()},
                                  {m_last, m_last->text().isEmpty()},
                                  {m_code, m_code->text().isEmpty()},
                                  {m_role, m_role->text().isEmpty()}});
    // No signal has reported the starting texts, so OK and the role's name are brought up to date
    // by hand.
    EnableOKBtn();
}

UserInfo::~UserInfo() = default;

// Reached from OK and Cancel alike, through QDialog's accept and reject. The position goes into
// this editor's own two preferences, which the constructor reads for the next window.
void UserInfo::done(int result)
{
    TrailHandler("UserInfo.Close", [&] {
        Prefs::ShortPrefs(Prefs::kUserEditorLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kUserEditorTop) = WindowPlacement::KeptPlace(*this).y();
    });
    QDialog::done(result);
}

UserEditFields UserInfo::Fields() const
{
    // The values fill UserEditFields by position, so they must keep the order first, last, code,
    // role.
    return {m_first->text(), m_last->text(), m_code->text(), m_role->text()};
}

// Runs after each text change. The label gets its text from the role as typed, looked up again
// each time, so it follows the field before OK is pressed.
void UserInfo::EnableOKBtn()
{
    m_ok->setEnabled(m_form.OKEnabled(Fields()));
    m_roleName->setText(LEDESClassification::Shown(LEDESClassification::Code(m_role->text())));
}

void UserInfo::accept()
{
    TrailHandler("UserInfo.accept", [&] {
        // Return or a direct call can get here without the button, so the condition is tested
        // again before the database is asked.
        if (!m_form.OKEnabled(Fields()))
            return;
        const UserEditForm::Verdict verdict = m_form.Check(Fields());
        if (!verdict.problem.isEmpty()) {
            Globals::MyAlert(verdict.problem, true);
            // The stored code replaces a taken one only when the form asks for it; the other
            // fields keep what was typed. Setting the text also runs EnableOKBtn again.
            if (verdict.restoreCode)
                m_code->setText(m_form.StoredCode());
            return;
        }
        // Set before the dialog closes, because init reads it as soon as exec returns.
        m_result = verdict.result;
        QDialog::accept();
    });
}

// Blocks until the window closes. The timekeeper outlives the dialog on the stack, as the returned
// pointer shares its ownership.
std::shared_ptr<UserListing> UserInfo::init(const UserListing* listing, bool importMode)
{
    return Trail("UserInfo.init", [&]() -> std::shared_ptr<UserListing> {
        UserInfo dialog(listing, importMode, DialogParts::OpeningWindow());
        return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
    });
}

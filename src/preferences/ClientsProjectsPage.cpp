#include "preferences/ClientsProjectsPage.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/PrefsPageRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Job numbers are whole numbers; the field takes no more digits than a
// Double holds exactly.
constexpr double kClientsProjectsMaxJobNumber = 999999999999.0;

// The box follows the setting; the user's change is checked first.
void clientsProjectsBindClientCode(QCheckBox* box)
{
    PrefBinding::Follow(box, {PrefBinding::Of(Prefs::kRequireClientCodes)}, [box] {
        const QSignalBlocker quiet(box);
        box->setChecked(Prefs::BoolPrefs(Prefs::kRequireClientCodes));
    });
    QObject::connect(box, &QCheckBox::clicked, box, [box](bool checked) {
        TrailHandler("PrefsWin.ClientCodeCB.Action", [&] {
            const QString refusal =
                PrefsPageRules::ClientCodeRefusal(Prefs::ShortPrefs(Prefs::kTimeExportFormat), checked);
            if (refusal.isEmpty()) {
                Prefs::Store(Prefs::kRequireClientCodes, checked);
                return;
            }
            {
                const QSignalBlocker quiet(box);
                box->setChecked(true);
            }
            Prefs::Store(Prefs::kRequireClientCodes, true);
            Globals::MyAlert(refusal);
        });
    });
}

// A field of the user-defined field: usable and showing its text only while
// the project editor asks for that field; emptied, not erased, when it does
// not.
void clientsProjectsBindUserField(QLineEdit* field, int member)
{
    const Prefs::StringPref pref = *PrefsControlTables::TextPref(member);
    PrefBinding::Follow(field, {PrefBinding::Of(Prefs::kPromptForUserField), PrefBinding::Of(pref)}, [field, pref] {
        const bool on = Prefs::BoolPrefs(Prefs::kPromptForUserField);
        field->setEnabled(on);
        const QString text = on ? Prefs::StringPrefs(pref) : QString();
        if (field->text() != text) {
            const QSignalBlocker quiet(field);
            field->setText(text);
        }
    });
    QObject::connect(field, &QLineEdit::textEdited, field, [pref](const QString& text) { Prefs::Store(pref, text); });
}

} // namespace

ClientsProjectsPage::ClientsProjectsPage(QWidget* parent)
    : PrefsPage(4, parent)
{
    auto* clientCode = new QCheckBox(QStringLiteral("Require client codes"), this);
    clientCode->setObjectName(QStringLiteral("ClientCodeCB"));
    clientsProjectsBindClientCode(clientCode);

    // The job-number buttons have a group of their own.
    auto* jobGroup = new QWidget(this);
    auto* userDefined = new QRadioButton(QStringLiteral("User-defined"), jobGroup);
    userDefined->setObjectName(QStringLiteral("JobNumRB0"));
    auto* automatic = new QRadioButton(QStringLiteral("Automatic"), jobGroup);
    automatic->setObjectName(QStringLiteral("JobNumRB1"));
    PrefBinding::Radios({userDefined, automatic}, Prefs::kJobNumbering);
    PrefsControlTables::ShowFallback({userDefined, automatic}, Prefs::kJobNumbering, userDefined);

    auto* beginning = new QLabel(QStringLiteral("Beginning with:"), jobGroup);
    beginning->setObjectName(QStringLiteral("st5"));
    m_jobNumFld = new QLineEdit(jobGroup);
    m_jobNumFld->setObjectName(QStringLiteral("JobNumFld"));
    PrefBinding::Decimal(m_jobNumFld, Prefs::kLastJobNumber, 0, kClientsProjectsMaxJobNumber, 0,
                         PrefBinding::StoreWhen::Leaving);
    PrefBinding::Follow(m_jobNumFld, {PrefBinding::Of(Prefs::kJobNumbering)}, [beginning, field = m_jobNumFld] {
        const bool automaticNumbers = Prefs::BytePrefs(Prefs::kJobNumbering) == 1;
        beginning->setEnabled(automaticNumbers);
        field->setEnabled(automaticNumbers);
    });

    auto* jobLayout = new QGridLayout(jobGroup);
    jobLayout->setContentsMargins(7, 0, 0, 0);
    jobLayout->addWidget(new QLabel(QStringLiteral("Job numbers:"), jobGroup), 0, 0, 1, 2);
    jobLayout->addWidget(userDefined, 1, 0, 1, 2);
    jobLayout->addWidget(automatic, 2, 0, 1, 2);
    jobLayout->addWidget(beginning, 3, 0);
    jobLayout->addWidget(m_jobNumFld, 3, 1);
    jobLayout->setColumnStretch(2, 1);

    auto* estimate = new QCheckBox(QStringLiteral("Estimate amount"), this);
    estimate->setObjectName(QStringLiteral("EstimateCB"));
    PrefBinding::Check(estimate, Prefs::kPromptForEstimate);
    auto* poNumber = new QCheckBox(QStringLiteral("PO number"), this);
    poNumber->setObjectName(QStringLiteral("PONumCB"));
    PrefBinding::Check(poNumber, Prefs::kPromptForPONumber);

    auto* userField = new QCheckBox(QStringLiteral("Prompt for user-defined field"), this);
    userField->setObjectName(QStringLiteral("UserDefFldCB"));
    PrefBinding::Check(userField, Prefs::kPromptForUserField);
    auto* prompt = new QLineEdit(this);
    prompt->setObjectName(QStringLiteral("ef10"));
    clientsProjectsBindUserField(prompt, 10);
    auto* label = new QLineEdit(this);
    label->setObjectName(QStringLiteral("ef11"));
    clientsProjectsBindUserField(label, 11);

    auto* promptFor = new QHBoxLayout;
    promptFor->addWidget(estimate);
    promptFor->addWidget(poNumber);
    promptFor->addStretch();

    auto* userFieldLayout = new QGridLayout;
    userFieldLayout->addWidget(new QLabel(QStringLiteral("Prompt:"), this), 0, 0);
    userFieldLayout->addWidget(prompt, 0, 1, 1, 2);
    userFieldLayout->addWidget(new QLabel(QStringLiteral("Label:"), this), 1, 0);
    userFieldLayout->addWidget(label, 1, 1);
    userFieldLayout->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clientCode);
    layout->addWidget(jobGroup);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Prompt for:"), this));
    layout->addLayout(promptFor);
    layout->addSpacing(8);
    layout->addWidget(userField);
    layout->addLayout(userFieldLayout);
    layout->addStretch();
}

void ClientsProjectsPage::Leaving()
{
    PrefsControlTables::CommitTyping(m_jobNumFld);
}

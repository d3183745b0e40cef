#include "preferences/AdminToolsPage.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "ui/DialogParts.h"
#include "ui/HelpLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

AdminToolsPage::AdminToolsPage(QWidget* parent) : PrefsPage(20, parent)
{
    m_heading = new QLabel(QStringLiteral("In Quillmark:"), this);
    m_preventChanges = new QCheckBox(QStringLiteral("Prevent user from changing lists"), this);
    m_preventChanges->setObjectName(QStringLiteral("PreventUserChangesChk"));
    m_obscureRates = new QCheckBox(QStringLiteral("Obscure billing rates"), this);
    m_obscureRates->setObjectName(QStringLiteral("ObscureBillingRatesChk"));
    m_noReports = new QCheckBox(QStringLiteral("Disallow creating reports/invoices"), this);
    m_noReports->setObjectName(QStringLiteral("QMReportsChk"));

    m_group = new QGroupBox(QStringLiteral("Lock Preferences"), this);
    m_group->setObjectName(QStringLiteral("pwPrefsGrouper"));
    DialogParts::UseSmallFont(m_group);
    m_lockBox = new QCheckBox(QStringLiteral("Require password"), m_group);
    m_lockBox->setObjectName(QStringLiteral("PrefsPWChk"));
    m_password = new QLineEdit(m_group);
    m_password->setObjectName(QStringLiteral("prefsPasswordFld"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumWidth(270);
    m_helpText = new QLabel(QStringLiteral("Enabling this feature requires copying the \"Default Configuration\" file "
                                           "saved in your Quillmark Manager Application Support folder to the "
                                           "Quillmark Application Support folder on each Quillmark user's computer.")
                                .replace(QStringLiteral("Quillmark Manager"), AppConstants::kApplicationName()),
                            m_group);
    m_helpText->setObjectName(QStringLiteral("PWHelpText"));
    m_helpText->setWordWrap(true);
    // Here the support folder is the data folder: its place is one hover away.
    m_helpText->setToolTip(Locations::DataFolder());
    m_helpLink = new QLabel(QStringLiteral("<a href=\"help\" style=\"color:#497AB3;\">More info</a>"), m_group);
    m_helpLink->setObjectName(QStringLiteral("PWHelpLinkText"));
    m_helpLink->setTextFormat(Qt::RichText);
    m_helpLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Of the group, only its caption, the help text and the link are small.
    for (QWidget* inside : std::initializer_list<QWidget*>{m_lockBox, m_password, m_helpText, m_helpLink})
        inside->setFont(QApplication::font(inside));
    DialogParts::UseSmallFont(m_helpText);
    DialogParts::UseSmallFont(m_helpLink);

    auto* inGroup = new QVBoxLayout(m_group);
    inGroup->setContentsMargins(11, 8, 11, 8);
    inGroup->setSpacing(10);
    inGroup->addWidget(m_lockBox);
    inGroup->addWidget(m_password);
    inGroup->addWidget(m_helpText);
    inGroup->addWidget(m_helpLink, 0, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 11, 8);
    layout->setSpacing(12);
    layout->addWidget(m_heading);
    for (QCheckBox* box : {m_preventChanges, m_obscureRates, m_noReports})
        layout->addWidget(box);
    layout->addWidget(m_group);
    layout->addStretch(1);

    // "Prevent user from changing lists" and "Obscure billing rates" are
    // also boxes of the list-export panel: bound, both places agree.
    PrefBinding::Check(m_preventChanges, Prefs::kListExportLock);
    PrefBinding::Check(m_obscureRates, Prefs::kObscureRates);
    PrefBinding::Check(m_noReports, Prefs::kCompanionNoReports);
    PrefBinding::Check(m_lockBox, Prefs::kCompanionLock);
    PrefBinding::Follow(this, {PrefBinding::Of(Prefs::kCompanionLock)},
                        [this] { TrailHandler("AdminToolsPage.Changed", [&] { SetQMPWControls(); }); });
    PrefBinding::Follow(this, {PrefBinding::Of(Prefs::kCompanionLockPassword)},
                        [this] { TrailHandler("AdminToolsPage.Changed", [&] { ShowPlaceholder(); }); });
    connect(m_helpLink, &QLabel::linkActivated, this, [] {
        TrailHandler("AdminToolsPage.PWHelpLinkText.MouseDown", [&] {
            HelpLink::Show(HelpLink::TopicID(QStringLiteral("Locking preferences")), QString(), QString());
        });
    });
    m_password->installEventFilter(this);
}

bool AdminToolsPage::MayClose()
{
    return Trail("AdminToolsPage.MayClose", [&] {
        if (!checkQMPrefsPW())
            return false;
        const bool on = Prefs::BoolPrefs(Prefs::kCompanionLock);
        Prefs::Store(Prefs::kCompanionLockPassword,
                     PrefsLock::ToStore(on, m_password->text(), Prefs::StringPrefs(Prefs::kCompanionLockPassword)));
        // What was typed is stored now: the field is back to "unchanged".
        m_password->clear();
        ShowPlaceholder();
        return true;
    });
}

bool AdminToolsPage::checkQMPrefsPW()
{
    return Trail("AdminToolsPage.checkQMPrefsPW", [&] {
        if (PrefsLock::Acceptable(Prefs::BoolPrefs(Prefs::kCompanionLock), m_password->text(),
                                  Prefs::StringPrefs(Prefs::kCompanionLockPassword)))
            return true;
        Globals::MyAlert(PrefsLock::ShortPasswordMessage(), false);
        return false;
    });
}

void AdminToolsPage::SetQMPWControls()
{
    Trail("AdminToolsPage.SetQMPWControls", [&] {
        m_password->setEnabled(Prefs::BoolPrefs(Prefs::kCompanionLock));
        // Switching the lock off and on again forgets what was typed: the
        // stored password stands until a new one is typed.
        m_password->clear();
        ShowPlaceholder();
    });
}

void AdminToolsPage::ShowPlaceholder()
{
    const bool kept = !Prefs::StringPrefs(Prefs::kCompanionLockPassword).isEmpty();
    m_password->setPlaceholderText(kept && m_password->isEnabled() ? QStringLiteral("unchanged") : QString());
}

bool AdminToolsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_password && event->type() == QEvent::FocusOut) {
        // Not when another window takes the focus (the alert itself, or the
        // user switching programs): only leaving the field within the page.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            TrailHandler("AdminToolsPage.prefsPasswordFld.LostFocus", [&] {
                if (m_lock.LeaveCheckDue(QDateTime::currentMSecsSinceEpoch()))
                    checkQMPrefsPW();
            });
    }
    return PrefsPage::eventFilter(watched, event);
}

#include "preferences/LegalModePage.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/LegalModeSwitch.h"
#include "preferences/PrefsControlTables.h"

#include <QCheckBox>
#include <QVBoxLayout>

LegalModePage::LegalModePage(QWidget* parent)
    : PrefsPage(19, parent),
      m_box(PrefsControlTables::MemberBox(kMember, QString(), this))
{
    // The box names the words it switches between, whichever is in use, so
    // it never takes the project word as the other boxes do.
    m_box->setText(QStringLiteral("Refer to projects as \"matters\""));
    m_box->setObjectName(QStringLiteral("cb7"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_box);
    column->addStretch(1);

    // Only the user's click switches the word: filling the box says nothing.
    connect(m_box, &QCheckBox::clicked, this, [this](bool legal) {
        TrailHandler("PreferencesWin.HandleLegalModeChange", [&] { handleLegalModeChange(legal); });
    });
}

void LegalModePage::handleLegalModeChange(bool legal)
{
    // The project term takes the new word even when the user had made
    // another of it.
    Prefs::Store(Prefs::kProjectTerm, LegalModeSwitch::NewWord(legal));
    emit ProjectWordSwitched(legal);
    Globals::MyAlert(LegalModeSwitch::Message(legal));
}

#include "preferences/UpdateCheckPage.h"

#include "app/App.h"
#include "app/VersCheckWin.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UpdateCheckPage::UpdateCheckPage(QWidget* parent)
    : PrefsPage(18, parent),
      m_choice(new QComboBox(this)),
      m_checkNow(new QPushButton(QStringLiteral("Check Now"), this)),
      m_server(new QLineEdit(this)),
      m_hasNetwork([] { return App::HasNetworkConnection(); }),
      // The window shows the wait cursor while it asks.
      m_startCheck([] { VersCheckWin::Open(); })
{
    m_choice->setObjectName(QStringLiteral("VersionCheckChoicePM"));
    m_choice->addItems({QStringLiteral("On application launch"), QStringLiteral("Daily"), QStringLiteral("Never")});
    m_choice->setMinimumWidth(247);
    m_checkNow->setObjectName(QStringLiteral("UpdateCheckNowBtn"));
    m_checkNow->setAutoDefault(false);
    m_checkNow->setMinimumWidth(110);
    m_server->setObjectName(QStringLiteral("UpdateServerFld"));
    m_server->setPlaceholderText(QStringLiteral("https://host[:port]"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_choice, 0, Qt::AlignLeft);
    column->addSpacing(30);
    column->addWidget(m_checkNow, 0, Qt::AlignLeft);
    column->addSpacing(20);
    // The server was reachable only by editing the preferences file; with
    // none set no check is made.
    auto* server = new QFormLayout;
    server->addRow(QStringLiteral("Update server:"), m_server);
    column->addLayout(server);
    column->addStretch(1);

    // A stored choice no row stands for shows the first row, as the other
    // pages do, and stays stored until the user chooses.
    PrefBinding::Choice(m_choice, Prefs::kVersionCheckChoice);
    PrefsControlTables::ShowFallback(m_choice, Prefs::kVersionCheckChoice, 0);
    PrefBinding::Text(m_server, Prefs::kUpdateServer);
    connect(m_checkNow, &QPushButton::clicked, this,
            [this] { TrailHandler("PrefsWin.UpdateCheckNowBtn.Action", [&] { checkNow(); }); });
}

void UpdateCheckPage::checkNow()
{
    // Without a network address there is nobody to ask: nothing happens.
    if (m_hasNetwork && m_hasNetwork() && m_startCheck)
        m_startCheck();
}

#include "lists/ProjEditWin.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "data/ProjectListing.h"
#include "lists/ListEditorChecks.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ProjEditWin::ProjEditWin(const ProjectListing* listing, int clientID, const QString& name, QWidget* parent)
    : QDialog(parent)
    , m_project(listing ? listing->Clone() : std::make_unique<ProjectListing>())
    , m_name(new QLineEdit(m_project->Name(), this))
    , m_jobNum(new QLineEdit(m_project->JobNum(), this))
{
    if (!listing) {
        m_project->client = clientID;
        m_name->setText(name);
    }
    setWindowTitle((listing ? QStringLiteral("Edit ") : QStringLiteral("New ")) + Globals::ProjStr(1));
    m_name->setMinimumWidth(260);
    auto* form = new QFormLayout;
    form->addRow(Globals::ProjStr(1) + QStringLiteral(" name:"), m_name);
    form->addRow(QStringLiteral("Job number:"), m_jobNum);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ProjEditWin::~ProjEditWin() = default;

void ProjEditWin::accept()
{
    TrailHandler("ProjEditWin.accept", [&] {
        std::shared_ptr<ProjectListing> project = m_project->Clone();
        project->Name(m_name->text().trimmed());
        project->JobNum(m_jobNum->text().trimmed());
        const QString problem = ListEditorChecks::ProjectProblem(*project);
        if (!problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        m_result = std::move(project);
        QDialog::accept();
    });
}

std::shared_ptr<ProjectListing> ProjEditWin::init(const ProjectListing* listing, int clientID, const QString& name,
                                                  bool flag)
{
    Q_UNUSED(flag)
    return Trail("ProjEditWin.init", [&]() -> std::shared_ptr<ProjectListing> {
        ProjEditWin dialog(listing, clientID, name);
        return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
    });
}

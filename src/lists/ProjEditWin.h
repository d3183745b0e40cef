#pragma once

#include <QDialog>
#include <memory>

class ProjectListing;
class QLineEdit;

// The project editor: the project's name and job number. On OK it builds a
// copy of the project with the fields, which keeps its id, client and every
// other property, once the editor's checks pass; nothing is stored here.
class ProjEditWin : public QDialog {
    Q_OBJECT

public:
    // The project (a new one of client clientID named name when null).
    ProjEditWin(const ProjectListing* listing, int clientID, const QString& name, QWidget* parent = nullptr);
    ~ProjEditWin() override;

    [[nodiscard]] std::shared_ptr<ProjectListing> Result() const { return m_result; }
    [[nodiscard]] QLineEdit* NameField() const { return m_name; }
    [[nodiscard]] QLineEdit* JobNumField() const { return m_jobNum; }

    void accept() override;

    // Shown modally; the edited project on OK, null on Cancel.
    static std::shared_ptr<ProjectListing> init(const ProjectListing* listing, int clientID, const QString& name,
                                                bool flag);

private:
    std::unique_ptr<ProjectListing> m_project;
    QLineEdit* m_name;
    QLineEdit* m_jobNum;
    std::shared_ptr<ProjectListing> m_result;
};

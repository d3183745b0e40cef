#pragma once

#include "app/ListDialogs.h"
#include "lists/ListChoices.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The multiple-choice list chooser: billing categories, clients,
// timekeepers or projects, from the rows ListChoices::Choices offers; the
// ids of the rows chosen. Each Fill method sets the dialog up once.
class ProjectChooserWin : public QDialog {
    Q_OBJECT

public:
    explicit ProjectChooserWin(QWidget* parent = nullptr);

    // Each gives false when the list cannot be read; the prompt replaces
    // the default one when it is not empty.
    bool FillCategories(const QString& prompt);
    bool FillClients(const QString& prompt, bool multiple);
    bool FillEmployees(const QString& prompt);
    // The projects of the choice, shown as "Client:Project" in one order,
    // without the active project leaveOutID (-1: none).
    bool FillProjects(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID);

    // The rows selected, in list order, each with its list (an active and
    // an archived project may share an id).
    [[nodiscard]] QList<ListChoice> ChosenChoices() const;
    // Their ids.
    [[nodiscard]] QList<int> ChosenIDs() const;

    [[nodiscard]] QListView* List() const { return m_list; }
    [[nodiscard]] QPushButton* OkButton() const { return m_ok; }
    [[nodiscard]] QPushButton* SelectAllButton() const { return m_selectAll; }
    [[nodiscard]] QString Prompt() const;

    // A new chooser, shown modally: the ids chosen on OK, empty on Cancel
    // or when the list cannot be read.
    static QList<int> CategoryInit(const QString& prompt);
    static QList<int> ClientInit(const QString& prompt, bool multiple);
    static QList<int> EmployeeInit(const QString& prompt);
    static QList<int> init(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID);

    // Every close (OK, Cancel) keeps the place.
    void done(int result) override;

private:
    bool fill(ListKind kind, const QString& title, const QString& prompt, bool multiple);
    void present(const QString& title, const QString& prompt, bool multiple);
    void selectAll();
    static QList<int> run(ProjectChooserWin& dialog, bool filled);

    QList<ListChoice> m_choices;
    QStandardItemModel* m_model;
    QLabel* m_prompt;
    QListView* m_list;
    QPushButton* m_ok;
    QPushButton* m_selectAll;
};

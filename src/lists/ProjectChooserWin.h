#pragma once

#include <QDialog>
#include <QList>

class QAbstractItemModel;
class QLabel;
class QListView;

// The multiple-choice list chooser: billing categories, clients,
// timekeepers or projects, from their list models, by shown text; the ids
// of the rows chosen. Each Fill method sets the dialog up once.
class ProjectChooserWin : public QDialog {
    Q_OBJECT

public:
    explicit ProjectChooserWin(QWidget* parent = nullptr);

    // Each gives false when the list cannot be read.
    bool FillCategories(const QString& prompt);
    bool FillClients(const QString& prompt, bool multiple);
    bool FillEmployees(const QString& prompt);
    // Active projects (listKind 0), archived ones (1) or both (2), shown as
    // "Client:Project", without the project leaveOutID (-1: none).
    bool FillProjects(bool multiple, const QString& prompt, int listKind, int leaveOutID);

    // The ids of the selected rows, in list order.
    [[nodiscard]] QList<int> ChosenIDs() const;

    [[nodiscard]] QListView* List() const { return m_list; }

    // A new chooser, shown modally: the ids chosen on OK, empty on Cancel
    // or when the list cannot be read.
    static QList<int> CategoryInit(const QString& prompt);
    static QList<int> ClientInit(const QString& prompt, bool multiple);
    static QList<int> EmployeeInit(const QString& prompt);
    static QList<int> init(bool multiple, const QString& prompt, int listKind, int leaveOutID);

private:
    bool fill(const QString& kind, const QString& title, const QString& prompt, bool multiple);
    void present(QAbstractItemModel* model, const QString& title, const QString& prompt, bool multiple);
    static QList<int> run(ProjectChooserWin& dialog, bool filled);

    QLabel* m_prompt;
    QListView* m_list;
};

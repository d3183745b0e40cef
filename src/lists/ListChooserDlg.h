#pragma once

#include <QDialog>
#include <memory>

class ChoiceFilterProxy;
class ListItemInterface;
class QLabel;
class QListView;

// The single-choice list chooser: one client, project, billing category or
// timekeeper, from the list model of its kind (see ListDialogs::
// ChooseListItem for what each kind lists).
class ListChooserDlg : public QDialog {
    Q_OBJECT

public:
    ListChooserDlg(const QString& kind, const QString& selectName, const QString& filter, QWidget* parent = nullptr);
    ~ListChooserDlg() override;

    // Whether the list could be read; a chooser that could not is never shown.
    [[nodiscard]] bool Ready() const { return m_ready; }

    // The record of the selected row; null when none is selected.
    [[nodiscard]] std::shared_ptr<ListItemInterface> Chosen() const;

    [[nodiscard]] QListView* List() const { return m_list; }
    [[nodiscard]] QString Prompt() const;

    // Shows a new chooser modally: the record chosen, null on Cancel or
    // when the list cannot be read (a beep for projects and categories).
    static std::shared_ptr<ListItemInterface> init(const QString& kind, const QString& selectName,
                                                   const QString& filter);

private:
    QString m_kind;
    bool m_ready = false;
    ChoiceFilterProxy* m_proxy;
    QLabel* m_prompt;
    QListView* m_list;
};

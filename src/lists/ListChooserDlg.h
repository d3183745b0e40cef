#pragma once

#include "lists/ListChoices.h"

#include <QDialog>
#include <memory>

class ListItemInterface;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The single-choice list chooser: one client, project, billing category or
// timekeeper, from the rows ListChoices::Choices offers for its kind.
class ListChooserDlg : public QDialog {
    Q_OBJECT

public:
    ListChooserDlg(ListKind kind, const QString& selectName, const QString& filter, QWidget* parent = nullptr);
    // The invoice-line chooser: "Remove <noun>", no row selected at first.
    ListChooserDlg(const QList<InvoiceLineValues>& lines, const QString& noun, QWidget* parent = nullptr);
    ~ListChooserDlg() override;

    // Whether the list could be read; a chooser that could not is never shown.
    [[nodiscard]] bool Ready() const { return m_ready; }

    // The row selected, if any.
    [[nodiscard]] std::optional<ListChoice> SelectedChoice() const;
    // The record of the selected row, loaded afresh; null when none is
    // selected or the item can no longer be loaded.
    [[nodiscard]] std::shared_ptr<ListItemInterface> Chosen() const;
    // What Choose took: the record loaded when the dialog closed; null
    // before, after Cancel, and when it could not be loaded (told).
    [[nodiscard]] const std::shared_ptr<ListItemInterface>& Result() const { return m_result; }

    [[nodiscard]] QListView* List() const { return m_list; }
    [[nodiscard]] QPushButton* ChooseButton() const { return m_choose; }
    [[nodiscard]] QString Prompt() const;

    // Shows a new chooser modally: the record chosen, null on Cancel or
    // when the list cannot be read (a beep for projects and categories).
    static std::shared_ptr<ListItemInterface> init(ListKind kind, const QString& selectName,
                                                   const QString& filter);

    // Shows a new invoice-line chooser modally over the lines: the index in
    // lines of the one chosen; none on Cancel.
    static std::optional<int> ReportDataInit(const QList<InvoiceLineValues>& lines, const QString& noun);
    // The index of the invoice line Choose took; none before and after Cancel.
    [[nodiscard]] std::optional<int> LineResult() const { return m_lineResult; }

    // Every close (Choose, Cancel, the close box) keeps the place and size.
    void done(int result) override;

private:
    void placeFromPrefs();
    // Lays out the prompt, the list and the buttons, and connects them.
    void build();
    void fill(int selected);
    void choose();
    void selectionChanged();

    QList<ListChoice> m_choices;
    std::shared_ptr<ListItemInterface> m_result;
    std::optional<int> m_lineResult;
    bool m_invoiceLines = false;
    bool m_ready = false;
    QStandardItemModel* m_model;
    QLabel* m_prompt;
    QListView* m_list;
    QPushButton* m_choose;
};

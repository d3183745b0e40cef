#pragma once

#include <QComboBox>
#include <QString>
#include <functional>
#include <vector>

// One stored markup as the markup pop-up lists it.
struct MarkupChoice {
    int id = 0;
    QString name;
    double percent = 0;
};

// A pop-up of "No markup" and every stored markup by name; keeps the chosen
// markup's percentage (fractions kept; "No markup" is 0).
class MarkupPop : public QComboBox {
    Q_OBJECT

public:
    // Where the stored markups come from, read afresh on every build and
    // choice, ordered by name. The application installs the data file's
    // markups; until then there are none.
    using MarkupSource = std::function<std::vector<MarkupChoice>()>;
    static void SetMarkupSource(MarkupSource source);

    explicit MarkupPop(QWidget* parent = nullptr);

    // Fills the rows ("No markup", a separator, the markups), chooses row 0,
    // raises Open and from then on handles choices. Runs by itself the first
    // time the pop-up is shown, unless the owner ran it before.
    void BuildList();

    // The chosen markup's percentage: 0 for "No markup" or before a choice.
    [[nodiscard]] double GetPercentage() const { return m_percentage; }

    // Takes the percentage of the markup in row index (negative: nothing).
    void HandleChoice(int index);

    // Chooses the last row whose text equals name; no match changes nothing.
    void init(const QString& name);

    // Starts handling choices; a non-empty name chooses the first row of that
    // text and becomes markupListName, matched or not.
    void SetList(const QString& name);

    [[nodiscard]] bool Inited() const { return m_inited; }

    // The chosen row's text, or the name given to SetList.
    QString markupListName;

signals:
    // The user or the owner chose another row (only once the list is live).
    void Change();
    // The list was built; the owner may choose its row here.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onIndexChanged(int index);

    bool m_inited = false;
    bool m_built = false;
    double m_percentage = 0;
};

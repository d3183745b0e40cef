#pragma once

#include <QString>
#include <memory>
#include <optional>

class ProjectListing;

// The texts of the project editor's fields, as shown and as typed.
struct ProjEditFields {
    QString name;
    QString jobNum;
    QString rate;
    QString estimate;
    QString custom;
    QString poNum;
    QString description;
};

// Which optional rows of the project editor's first tab show, from the
// preferences.
struct ProjEditRows {
    bool jobNumber = true;
    // Automatic job numbers: a stored project's number is shown, not edited.
    bool jobNumberReadOnly = false;
    // Typed job numbers: OK waits for one.
    bool jobNumberRequired = true;
    // Shown only while projects have their own rate, which OK waits for.
    bool rate = false;
    bool estimate = false;
    bool poNumber = false;
    bool custom = false;
    QString poLabel;
    QString customLabel;
};

// The project editor's decisions, apart from its window: the field texts of
// the edited project, which rows show, when OK is enabled, the project that
// OK builds and the checks that keep the editor open. It stores nothing;
// the one thing it changes outside itself is the automatic job number,
// drawn once per editor at the first OK of a new project.
class ProjEditForm {
public:
    // Longest text a drop may put into a one-line field.
    static constexpr int kDropLimit = 255;
    // Longest job number.
    static constexpr int kJobNumberLimit = 50;
    // Longest name of a launch item.
    static constexpr int kLaunchNameLimit = 31;

    // The stored project to edit, or a new one of client clientID named
    // name (listing null).
    ProjEditForm(const ProjectListing* listing, int clientID, const QString& name);
    ~ProjEditForm();

    [[nodiscard]] bool Editing() const { return m_default != nullptr; }
    [[nodiscard]] int ClientID() const { return m_client; }
    // The edited project's id; kNewProjectID for a new one.
    [[nodiscard]] int ProjectID() const { return m_id; }
    // The client's name; empty when there is no such client.
    [[nodiscard]] QString ClientName() const;
    // "Project info" (or "Matter info").
    [[nodiscard]] static QString Title();
    [[nodiscard]] ProjEditRows Rows() const;

    // The field texts the editor opens with. Rate and estimate are in the
    // plain amount form, so an untouched field gives back what is stored.
    [[nodiscard]] ProjEditFields Load() const;

    // The current launch item (a path; empty for none).
    [[nodiscard]] const QString& LaunchItem() const { return m_launcher; }
    // Takes a chosen or dropped launch item (empty: none); answers the
    // message that refuses it (a name too long), the item left unchanged.
    [[nodiscard]] QString SetLaunchItem(const QString& path);

    // Whether OK may be pressed: a name, a job number while job numbers are
    // typed, a rate while projects have their own rate.
    [[nodiscard]] bool OKEnabled(const ProjEditFields& fields) const;

    // The project OK hands back: a copy of the edited one (every value the
    // editor does not show kept) or a new one, with the fields' values. A
    // new project's automatic job number is drawn at the first call only.
    [[nodiscard]] std::shared_ptr<ProjectListing> MakeResult(const ProjEditFields& fields);

    // The alert that keeps the editor open for this result, or "": a name,
    // a job number, and neither used by another project (names within the
    // client; job numbers of archived projects count). Stored and new
    // projects alike.
    [[nodiscard]] QString CloseProblem(const ProjectListing& result) const;

    // --- Field texts ---
    // An amount as the rate field shows it: two decimals, never grouped.
    [[nodiscard]] static QString FormatAmount(double amount);
    // An estimate as its field shows it: a whole amount without decimals,
    // any other with its two.
    [[nodiscard]] static QString FormatWhole(double amount);
    // An amount typed in the user's number format (Globals::ReadTypedAmount);
    // nothing for a text that is no amount.
    [[nodiscard]] static std::optional<double> ReadAmount(const QString& text);
    // The message that refuses the fields' rate (while projects have their
    // own rate) or estimate when its text is no amount; "" otherwise.
    [[nodiscard]] QString AmountProblem(const ProjEditFields& fields) const;
    // Dropped text for a one-line field: line ends become blanks; nothing
    // when it is longer than kDropLimit.
    [[nodiscard]] static std::optional<QString> OneLineDrop(const QString& text, int limit = kDropLimit);
    // Whether a dropped text may become the estimate: digits only.
    [[nodiscard]] static bool EstimateTakes(const QString& text);
    // A label's text with its first "project" in the user's word; form 1
    // capitalises it.
    [[nodiscard]] static QString LabelText(const QString& laidOut, int form);

private:
    std::unique_ptr<ProjectListing> m_default;
    int m_client;
    int m_id;
    QString m_name;
    QString m_launcher;
    // The stored project's launch item as it opened.
    QString m_openedLauncher;
    // A new project's automatic job number once drawn.
    QString m_drawnJobNum;
};

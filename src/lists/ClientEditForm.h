#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

class ClientListing;
class MarkupItem;

// The decisions of the client editor, apart from its window, in its two
// modes: a client (name, code, rate, calendar, contact and address, phone
// and e-mail) or a markup (name and percentage). It knows what the fields
// show for the record the editor was opened with, when OK may be pressed,
// the record OK builds (a copy of the opened record, so what the editor
// does not show survives) and the checks that record must pass before the
// editor closes. It stores nothing.
class ClientEditForm {
public:
    // The text fields, by their place in the editor.
    enum Field {
        Name,
        Code, // the markup's percentage in markup mode
        Contact,
        Company,
        Address1,
        Address2,
        City,
        State,
        Zip,
        Country,
        Telephone,
        Email,
        kFieldCount
    };

    // The optional rows of the client editor's first page.
    struct Rows {
        bool code = false;     // kRequireClientCodes
        bool rate = false;     // kStandardRateMode is "the client's rate"
        bool calendar = false; // kShowClientCalendar

        // The rows as the preferences have them now.
        [[nodiscard]] static Rows FromPrefs();
    };

    // What the editor's controls hold.
    struct Texts {
        std::array<QString, kFieldCount> fields;
        QString rate;
        QString calendar; // the calendar pop-up's current row ("" without one)

        [[nodiscard]] QString& operator[](Field f) { return fields.at(static_cast<size_t>(f)); }
        [[nodiscard]] const QString& operator[](Field f) const { return fields.at(static_cast<size_t>(f)); }
    };

    // The client editor for the client (null: a new client named name; the
    // name is ignored for a given client).
    ClientEditForm(const ClientListing* listing, const QString& name, Rows rows);
    // The markup editor for the markup (null: a new markup named name).
    ClientEditForm(const MarkupItem* item, const QString& name);
    ~ClientEditForm();
    ClientEditForm(const ClientEditForm&) = delete;
    ClientEditForm& operator=(const ClientEditForm&) = delete;

    [[nodiscard]] bool IsMarkup() const { return m_markup != nullptr; }
    [[nodiscard]] const Rows& ShownRows() const { return m_rows; }
    // "Client Info"; "Edit Markup Entry" or "New Markup Item".
    [[nodiscard]] QString Title() const;
    // The labels of the name and code fields.
    [[nodiscard]] QString NameLabel() const;
    [[nodiscard]] QString CodeLabel() const;

    // What the fields show when the editor opens. A client's empty company
    // shows its name; the rate shows only in its row, as RateText.
    [[nodiscard]] Texts Opening() const;

    // Whether OK can be pressed: a name, and a code and rate where their
    // rows show (markup mode: a name and a percentage). Blanks count.
    [[nodiscard]] bool CanPressOK(const Texts& texts) const;

    // The record OK hands back: a copy of the opened record (hidden flag,
    // external reference and all else the editor does not show kept) with
    // the fields' values, trimmed; an empty company becomes the name; the
    // rate is taken only from its row, the calendar only from its row when
    // that offers a calendar (else the stored one stays). Null in the other
    // mode.
    [[nodiscard]] std::shared_ptr<ClientListing> BuildClient(const Texts& texts) const;
    [[nodiscard]] std::shared_ptr<MarkupItem> BuildMarkup(const Texts& texts) const;

    // Why the record may not be handed back (told to the user), or "" when
    // it may: a name; a name no other record of its list has; with client
    // codes required, a code, and a code no other client has. Names and
    // codes compare trimmed, letter case ignored; the opened record never
    // conflicts with itself.
    [[nodiscard]] static QString CloseProblem(const ClientListing& client);
    [[nodiscard]] static QString CloseProblem(const MarkupItem& markup);

    // "Get address from Address Book": the contact, company, address, phone
    // and e-mail fields take the picked client's values; its name, code and
    // rate go only into those of them that are empty.
    void TakeAddress(Texts& texts, const ClientListing& picked) const;

    // The client the texts describe, as "Add address to Address Book"
    // writes it: the fields as they stand, nothing else.
    [[nodiscard]] static std::unique_ptr<ClientListing> AddressBookClient(const Texts& texts);

    // A rate or amount as its field shows it: two decimals, no grouping,
    // the locale's decimal symbol, whatever the money display preferences
    // (so an untouched field reads back the same amount).
    [[nodiscard]] static QString RateText(double amount);
    // A rate field's text as an amount (Globals::ReadTypedAmount); nothing
    // for a text that is no amount.
    [[nodiscard]] static std::optional<double> ReadRate(const QString& text);
    // The message that refuses the texts' rate while the rate row is shown
    // and its text is no amount; "" otherwise.
    [[nodiscard]] QString RateProblem(const Texts& texts) const;
    // A markup percentage: one or two decimals, no 0 before the decimal
    // symbol (10 "10.0", 12.25 "12.25", 0.5 ".5").
    [[nodiscard]] static QString PercentText(double percent);
    // A typed percentage, read whole (TypedNumber::Number); nothing for a
    // text that is no number ("7x.5", "1e3").
    [[nodiscard]] static std::optional<double> ReadPercent(const QString& text);
    // The message that refuses the texts' percentage of a markup when it is
    // no number; "" otherwise.
    [[nodiscard]] QString PercentProblem(const Texts& texts) const;

private:
    static void putAddress(Texts& t, const ClientListing& c);
    Rows m_rows;
    QString m_name;
    std::unique_ptr<ClientListing> m_client;
    std::unique_ptr<MarkupItem> m_markup;
    bool m_stored = false;
};

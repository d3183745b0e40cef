#pragma once

#include <QFrame>
#include <QString>
#include <optional>

class QLabel;

// The postal address of a client as the list manager shows it under its
// client list.
class ClientAddress {
public:
    // The client's address lines (company first; see
    // ClientListing::FormatAddress); none when no data file is open or no
    // client has the id.
    [[nodiscard]] static std::optional<QString> Text(int clientID);

    // How many lines of room the address takes: its lines (a text ending
    // in a line end counts one more, empty, line), and never fewer than 3.
    [[nodiscard]] static int PanelLines(const QString& text);
};

// The panel under the client list that shows the selected client's
// address, white with black text. It hides itself for a client that has no
// address (or no longer exists), so the list beside it in the window's
// layout takes the room back. A double click asks for the client's editor.
class ClientAddressPanel : public QFrame {
    Q_OBJECT

public:
    explicit ClientAddressPanel(QWidget* parent = nullptr);

    // Shows the client's address, or hides the panel when there is none to
    // show; true when it is shown.
    bool ShowClient(int clientID);

    // The client whose address is shown; -1 while none is.
    [[nodiscard]] int ClientID() const { return m_clientID; }

    // The lists' font family, at the panel's own size of 11 points.
    void SetListFont(const QFont& font);

    // The text shown.
    [[nodiscard]] QString AddressText() const;

    // Tall enough for the wrapped text at the smallest width.
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // A double click on the panel while it shows a client: the window opens
    // that client's editor on its contact page.
    void editRequested(int clientID);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitLines(int lines);

    QLabel* m_text;
    int m_clientID = -1;
    int m_lines = 3;
};

/*
 * Formats a client's address and shows it in a panel that hides itself when there is nothing to
 * show. ShowClient() gets the text from ClientAddress::Text(), stores the id in m_clientID and
 * sizes the label through PanelLines() and fitLines(). m_clientID also decides whether a double
 * click emits editRequested. fitLines() measures the label's current font, so it has to run again
 * after each font change.
 */
#include "lists/ClientAddressPanel.h"

#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/QMDFiles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kMinimumLines = 3;
constexpr int kPointSize = 11;

} // namespace

std::optional<QString> ClientAddress::Text(int clientID)
{
    return Trail("ClientAddress.Text", [&]() -> std::optional<QString> {
        QMDFiles* files = QMDFiles::Instance();
        if (!files)
            return std::nullopt;
        const auto client =
            std::dynamic_pointer_cast<ClientListing>(files->FindItemByID(ListKind::Clients, clientID));
        // Null both when no item has the id and when the item found is not a ClientListing.
        if (!client)
            return std::nullopt;
        return client->FormatAddress(true);
    });
}

int ClientAddress::PanelLines(const QString& text)
{
    // Two lines still get room for 3. Four lines with a closing line end split into 5 parts and
    // get room for 5.
    return std::max(kMinimumLines, static_cast<int>(text.split(QLatin1Char('\n')).size()));
}

ClientAddressPanel::ClientAddressPanel(QWidget* parent) : QFrame(parent), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("AddressCanvas"));
    setFrameShape(QFrame::StyledPanel);
    // Needed for the white Window colour to be painted behind the label.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps Qt from reading an address that contains angle brackets as rich text.
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_text);

    QFont font = this->font();
    font.setPointSize(kPointSize);
    // The label has no font of its own and inherits this one, so fitLines() must come after it.
    setFont(font);
    fitLines(kMinimumLines);
    hide();
}

bool ClientAddressPanel::ShowClient(int clientID)
{
    return Trail("ClientAddressPanel.ShowClient", [&] {
        const std::optional<QString> text = ClientAddress::Text(clientID);
        if (!text || text->trimmed().isEmpty()) {
            m_clientID = -1;
            hide();
            return false;
        }
        m_clientID = clientID;
        m_text->setText(text->trimmed());
        // Counts the untrimmed text: three address lines with a closing line end show as 3 lines
        // in room for 4.
        fitLines(ClientAddress::PanelLines(*text));
        show();
        return true;
    });
}

void ClientAddressPanel::SetListFont(const QFont& font)
{
    QFont own = this->font();
    own.setFamily(font.family());
    own.setPointSize(kPointSize);
    setFont(own);
    // The line count is unchanged, but another family can have a different line spacing.
    fitLines(m_lines);
}

QString ClientAddressPanel::AddressText() const
{
    // Hiding the panel does not clear the label, so this can still return the last address;
    // ClientID() tells whether one is shown.
    return m_text->text();
}

QSize ClientAddressPanel::minimumSizeHint() const
{
    QSize size = QFrame::minimumSizeHint();
    // A wrapped label grows taller as it gets narrower, so the height is taken at the minimum
    // width.
    if (layout() && layout()->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(size.width())));
    return size;
}

void ClientAddressPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    TrailHandler("ClientAddressPanel.mouseDoubleClickEvent", [&] {
        event->accept();
        // The id 0 counts as a client; only the -1 set by ShowClient() keeps the signal back.
        if (m_clientID >= 0)
            emit editRequested(m_clientID);
    });
}

// The text gets room for that many lines at least; longer lines that wrap
// make the label taller through its own height for its width.
void ClientAddressPanel::fitLines(int lines)
{
    m_lines = lines;
    m_text->setMinimumHeight(QFontMetrics(m_text->font()).lineSpacing() * lines);
}

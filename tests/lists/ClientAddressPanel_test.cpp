// The client address panel over a real data file: what it shows, when it
// hides, its double click, and its layout with large fonts.
#include "ListsTestFile.h"

#include "lists/ClientAddressPanel.h"
#include "ui/UiTestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class ClientAddressPanelTest : public ListsTestFile {
protected:
    int addClient(const QString& name, const std::function<void(ClientListing&)>& fill) const
    {
        ClientListing client(db, name, QString());
        fill(client);
        EXPECT_TRUE(client.Save());
        return client.GetID();
    }
};

} // namespace

TEST_F(ClientAddressPanelTest, ShowsTheAddressOrHides)
{
    const int full = addClient(QStringLiteral("Acme"), [](ClientListing& c) {
        c.Company = QStringLiteral("Acme Ltd");
        c.Address1 = QStringLiteral("1 Main Street");
        c.Address2 = QStringLiteral("Suite 4");
        c.City = QStringLiteral("Springfield");
        c.State = QStringLiteral("IL");
        c.Zip = QStringLiteral("62701");
        c.Country = QStringLiteral("USA");
    });
    const int company = addClient(QStringLiteral("Beta"), [](ClientListing& c) { c.Company = QStringLiteral("Beta Inc"); });
    const int noZip = addClient(QStringLiteral("Gamma"), [](ClientListing& c) {
        c.City = QStringLiteral("Lyon");
        c.Country = QStringLiteral("France");
    });
    const int cityOnly = addClient(QStringLiteral("Epsilon"), [](ClientListing& c) {
        c.Address1 = QStringLiteral("2 Elm Road");
        c.City = QStringLiteral("Springfield");
    });
    const int cityAndState = addClient(QStringLiteral("Zeta"), [](ClientListing& c) {
        c.City = QStringLiteral("Springfield");
        c.State = QStringLiteral("IL");
    });
    const int none = addClient(QStringLiteral("Delta"), [](ClientListing& c) { c.Address1 = QStringLiteral("   "); });

    struct Case {
        int id;
        bool shown;
        QString text;
        int lines;
    } cases[] = {
        {full, true, QStringLiteral("Acme Ltd\n1 Main Street\nSuite 4\nSpringfield, IL 62701\nUSA"), 5},
        {company, true, QStringLiteral("Beta Inc"), 3},
        {noZip, true, QStringLiteral("Lyon, France"), 3},
        // Nothing after the city or the state: no comma or space left hanging.
        {cityOnly, true, QStringLiteral("2 Elm Road\nSpringfield"), 3},
        {cityAndState, true, QStringLiteral("Springfield, IL"), 3},
        {none, false, {}, 0},
        {9999, false, {}, 0},
    };
    ClientAddressPanel panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from a panel showing another client.
        ASSERT_TRUE(panel.ShowClient(full));
        EXPECT_EQ(panel.ShowClient(c.id), c.shown);
        EXPECT_EQ(!panel.isHidden(), c.shown);
        EXPECT_EQ(panel.ClientID(), c.shown ? c.id : -1);
        if (c.shown) {
            EXPECT_EQ(panel.AddressText(), c.text);
            EXPECT_EQ(ClientAddress::PanelLines(*ClientAddress::Text(c.id)), c.lines);
        }
    }
}

TEST_F(ClientAddressPanelTest, ADoubleClickAsksForTheShownClientsEditor)
{
    const int acme = addClient(QStringLiteral("Acme"), [](ClientListing& c) { c.Address1 = QStringLiteral("1 Main Street"); });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new ClientAddressPanel(&window);
    layout->addWidget(panel);
    QSignalSpy asked(panel, &ClientAddressPanel::editRequested);
    window.show();

    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 0) << "no client shown";

    ASSERT_TRUE(panel->ShowClient(acme));
    QTest::mouseDClick(panel, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), acme);
}

TEST_F(ClientAddressPanelTest, LayoutHoldsWithLargeFonts)
{
    const int acme = addClient(QStringLiteral("Acme"), [](ClientListing& c) {
        c.Company = QStringLiteral("Acme Consolidated Widgets and Sprockets Ltd");
        c.Address1 = QStringLiteral("1 Main Street");
        c.City = QStringLiteral("Springfield");
        c.State = QStringLiteral("IL");
        c.Zip = QStringLiteral("62701");
    });
    ClientAddressPanel panel;
    panel.SetListFont(QFont(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(panel.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(panel.font().pointSize(), 11);
    ASSERT_TRUE(panel.ShowClient(acme));
    EXPECT_GE(panel.sizeHint().height(), 3 * QFontMetrics(panel.font()).lineSpacing());
    const QStringList problems =
        UiTest::Pictures(panel, QStringLiteral("ClientAddressPanel")) + UiTest::LayoutProblems(panel);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

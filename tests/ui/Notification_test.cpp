/*
 * Sends notifications through a NotifierList to receivers that write what they hear into one
 * shared log, so that order and number of calls are compared as a single list.
 */
#include "ui/Notification.h"

#include <gtest/gtest.h>

namespace {

struct RecordingReceiver : Receiver {
    QString name;
    std::vector<QString>* heard;
    // The log is borrowed, so the vector has to outlive the receiver.
    explicit RecordingReceiver(QString n, std::vector<QString>* log) : name(std::move(n)), heard(log) {}
    void HandleNotification(Notification& n) override
    {
        heard->push_back(name + QLatin1Char(':') + n.RouteTo + QLatin1Char('=') + n.result.toString());
    }
};

} // namespace

TEST(Notification, ReceiversHearTheirTopicOnceInTheOrderAdded)
{
    std::vector<QString> heard;
    RecordingReceiver prefs(QStringLiteral("prefs"), &heard);
    RecordingReceiver dialog(QStringLiteral("dialog"), &heard);
    const auto own = std::make_shared<Notification>(&prefs, QStringLiteral("MYOBPW"));
    const auto other = std::make_shared<Notification>(&dialog, QStringLiteral("LEDESExport"));
    EXPECT_FALSE(own->result.isValid());
    EXPECT_EQ(own->Sender, &prefs);

    NotifierList panel(QStringLiteral("MYOBPW"));
    panel.AddNotifier(own);
    panel.AddNotifier(other);
    // Adding the same notification again changes nothing: the count stays 2 and prefs is told
    // once.
    panel.AddNotifier(own);
    EXPECT_EQ(panel.Count(), 2u);

    // The result goes to the entry whose topic equals the list's. The other entry is still
    // notified, but with an empty result, hence "dialog:LEDESExport=".
    panel.SetResult(QStringLiteral("secret"));
    panel.NotifyAll();
    EXPECT_EQ(heard,
              (std::vector<QString>{QStringLiteral("prefs:MYOBPW=secret"), QStringLiteral("dialog:LEDESExport=")}));

    heard.clear();
    // An entry can be removed by its receiver or, as further down, by the notification itself.
    panel.RemoveNotifier(&prefs);
    panel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("dialog:LEDESExport=")}));
    panel.RemoveNotifier(other);
    EXPECT_EQ(panel.Count(), 0u);
}

#include "support/ScriptedPrompter.h"

#include "core/Globals.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

ScriptedPrompter::Scope::Scope()
{
    auto prompter = std::make_unique<ScriptedPrompter>();
    m_prompter = prompter.get();
    m_previous = Globals::SetPrompter(std::move(prompter));
}

ScriptedPrompter::Scope::~Scope()
{
    Globals::SetPrompter(std::move(m_previous));
}

QStringList ScriptedPrompter::Messages() const
{
    QStringList out;
    for (const Asked& a : m_log)
        out << a.message;
    return out;
}

bool ScriptedPrompter::nextBool()
{
    if (m_bools.empty())
        return false;
    const bool answer = m_bools.front();
    m_bools.pop_front();
    return answer;
}

void ScriptedPrompter::Alert(const QString& message) { m_log.push_back({QStringLiteral("Alert"), message, {}, {}, {}}); }

void ScriptedPrompter::HelpAlert(const QString& message, const QString&, const QString&)
{
    m_log.push_back({QStringLiteral("HelpAlert"), message, {}, {}, {}});
}

bool ScriptedPrompter::NoWarnAgainAlert(const QString& message, int, const QString&)
{
    m_log.push_back({QStringLiteral("NoWarnAgain"), message, {}, {}, {}});
    return nextBool();
}

namespace {

// A question whose Yes cannot be undone is asked with No as its default
// answer (Globals::ConfirmDelete, Globals::RealConfirm); asked where Yes is
// the default, every test that reaches it fails.
void requireNoDefault(const QString& kind, const QString& text)
{
    static const QStringList final = {QStringLiteral("not undoable"), QStringLiteral("cannot be undone"),
                                      QStringLiteral("can't be undone"), QStringLiteral("can not be undone")};
    for (const QString& words : final) {
        if (text.contains(words, Qt::CaseInsensitive))
            ADD_FAILURE() << "A question that cannot be undone is asked with Yes as its default (" << kind.toStdString()
                          << "): " << text.toStdString();
    }
}

// A question of Yes and No names no other button in its words ("Click
// Cancel to ..." where there is no Cancel).
void requireYesOrNo(const QString& kind, const QString& text)
{
    static const QRegularExpression named(QStringLiteral("\\b(?:Click|Choose|Press|Select)\\s+\"?(\\w+)"));
    for (auto found = named.globalMatch(text); found.hasNext();) {
        const QString button = found.next().captured(1);
        if (button != QLatin1String("Yes") && button != QLatin1String("No"))
            ADD_FAILURE() << "A question of Yes and No names a button \"" << button.toStdString() << "\" it lacks ("
                          << kind.toStdString() << "): " << text.toStdString();
    }
}

} // namespace

int ScriptedPrompter::Confirm(const QString& message, const QString&, bool)
{
    requireNoDefault(QStringLiteral("Confirm"), message);
    m_log.push_back({QStringLiteral("Confirm"), message, {}, {}, {}});
    return nextBool() ? 0 : 1;
}

bool ScriptedPrompter::MessageConfirm(const QString& message, const QString& explanation, QObject*)
{
    requireNoDefault(QStringLiteral("MessageConfirm"), message + QLatin1Char('\n') + explanation);
    requireYesOrNo(QStringLiteral("MessageConfirm"), message + QLatin1Char('\n') + explanation);
    m_log.push_back({QStringLiteral("MessageConfirm"), message, {}, {}, explanation});
    return nextBool();
}

bool ScriptedPrompter::DeleteConfirm(const QString& message, const QString& explanation, QObject*)
{
    requireYesOrNo(QStringLiteral("DeleteConfirm"), message + QLatin1Char('\n') + explanation);
    m_log.push_back({QStringLiteral("DeleteConfirm"), message, {}, {}, explanation});
    return nextBool();
}

bool ScriptedPrompter::RealConfirm(const QString& message)
{
    requireYesOrNo(QStringLiteral("RealConfirm"), message);
    m_log.push_back({QStringLiteral("RealConfirm"), message, {}, {}, {}});
    return nextBool();
}

int ScriptedPrompter::SaveConfirm(const QString& message, const QString&, QObject*, const QString& helpID)
{
    m_log.push_back({QStringLiteral("SaveConfirm"), message, {}, helpID, {}});
    if (m_saves.empty())
        return kCancel;
    const int answer = m_saves.front();
    m_saves.pop_front();
    return answer;
}

QString ScriptedPrompter::Ask(const PromptRequest& request)
{
    m_log.push_back({QStringLiteral("Ask"), request.prompt, request, {}, {}});
    if (m_texts.empty())
        return {};
    QString answer = m_texts.front();
    m_texts.pop_front();
    return answer;
}

void ScriptedPrompter::ShowStatus(const QString& text)
{
    m_log.push_back({QStringLiteral("Status"), text, {}, {}, {}});
    m_statusOpen = true;
    m_statusText = text;
}

void ScriptedPrompter::CloseStatus() { m_statusOpen = false; }

#pragma once

#include "core/Prompter.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// A prompter for tests: records every question and answers from a script.
// Install it with ScriptedPrompter::Scope; an unscripted question gets the
// cancel answer (false, 1 or the empty text).
class ScriptedPrompter final : public Prompter {
public:
    struct Asked {
        QString kind;      // "Alert", "HelpAlert", "NoWarnAgain", "Confirm", "MessageConfirm", "DeleteConfirm", "RealConfirm", "SaveConfirm", "Ask", "Status"
        QString message;
        PromptRequest request; // for "Ask"
        QString helpID;        // for "SaveConfirm"
        QString explanation;   // for "MessageConfirm", "DeleteConfirm" and "SaveConfirm"
    };

    // Installs a fresh scripted prompter for the life of the scope.
    class Scope {
    public:
        Scope();
        ~Scope();
        ScriptedPrompter& operator*() { return *m_prompter; }
        ScriptedPrompter* operator->() { return m_prompter; }

    private:
        ScriptedPrompter* m_prompter;
        std::unique_ptr<Prompter> m_previous;
    };

    // Answers for the next questions, in order.
    void AnswerBool(bool answer) { m_bools.push_back(answer); }
    void AnswerText(const QString& answer) { m_texts.push_back(answer); }
    // For SaveConfirm: Prompter::kSave, kDiscard or kCancel.
    void AnswerSave(int answer) { m_saves.push_back(answer); }

    [[nodiscard]] const std::vector<Asked>& Log() const { return m_log; }
    [[nodiscard]] QStringList Messages() const;
    [[nodiscard]] int Beeps() const { return m_beeps; }
    [[nodiscard]] bool StatusOpen() const { return m_statusOpen; }
    [[nodiscard]] const QString& StatusText() const { return m_statusText; }

    void Beep() override { ++m_beeps; }
    void Alert(const QString& message) override;
    void HelpAlert(const QString& message, const QString& helpID, const QString& helpAnchor) override;
    bool NoWarnAgainAlert(const QString& message, int prefIndex, const QString& caption) override;
    int Confirm(const QString& message, const QString& helpID, bool timeOut) override;
    bool MessageConfirm(const QString& message, const QString& explanation, QObject* parent) override;
    bool DeleteConfirm(const QString& message, const QString& explanation, QObject* parent) override;
    bool RealConfirm(const QString& message) override;
    int SaveConfirm(const QString& message, const QString& explanation, QObject* parent,
                    const QString& helpID) override;
    QString Ask(const PromptRequest& request) override;
    void ShowStatus(const QString& text) override;
    void CloseStatus() override;

private:
    bool nextBool();

    std::deque<bool> m_bools;
    std::deque<QString> m_texts;
    std::deque<int> m_saves;
    std::vector<Asked> m_log;
    int m_beeps = 0;
    bool m_statusOpen = false;
    QString m_statusText;
};

// The report window's prompt flag: raised for a prompt and put back as it
// was however the prompt ends, its owner told of each turn.
#include "reports/window/PromptFlag.h"

#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TEST(PromptFlagTest, AThrowingPromptLeavesTheFlagAsItWas)
{
    struct Case {
        const char* name;
        bool before;
        bool useGuard;
    };
    const Case cases[] = {
        {"down, guard", false, true},
        {"up, guard", true, true},
        {"down, RaisedWhile", false, false},
        {"up, RaisedWhile", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PromptFlag flag;
        flag = k.before;
        bool upDuringPrompt = false;
        const auto prompt = [&] {
            upDuringPrompt = flag;
            throw std::runtime_error("the dialog failed");
        };
        if (k.useGuard) {
            EXPECT_THROW(
                {
                    const PromptFlag::Raised raised(flag);
                    prompt();
                },
                std::runtime_error);
        } else {
            EXPECT_THROW(flag.RaisedWhile(prompt), std::runtime_error);
        }
        EXPECT_TRUE(upDuringPrompt);
        EXPECT_EQ(bool(flag), k.before);
    }
}

TEST(PromptFlagTest, TheOwnerHearsTheFlagGoUpAndDownOnce)
{
    PromptFlag flag;
    std::vector<bool> heard;
    flag.OnChange([&heard](bool on) { heard.push_back(on); });
    const int answer = flag.RaisedWhile([&] {
        // A prompt inside a prompt keeps the flag up for the outer one.
        flag.RaisedWhile([] {});
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_FALSE(flag);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(PromptFlagTest, AGuardPutsNothingBackOnceTheFlagsHolderIsGone)
{
    // The flag stays readable (it lives on here) to show nothing was written.
    PromptFlag flag;
    std::vector<bool> heard;
    flag.OnChange([&heard](bool on) { heard.push_back(on); });
    auto holder = std::make_unique<QObject>();
    {
        const PromptFlag::Raised raised(flag, holder.get());
        holder.reset();
    }
    EXPECT_TRUE(flag);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

} // namespace

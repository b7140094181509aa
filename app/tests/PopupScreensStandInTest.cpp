// The vault overflow screen's stand-in with the real popup manager over a fake message manager whose consumes the
// test answers as the server would: each popup is printed, its message consumed, and the sequence recalled until
// none is left, on a reply or an error alike; the character kinds are left to their own screen.

#include "app/PopupScreensStandIn.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "state/tests/FakeMessageManager.h"
#include "ui/screens/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Messages = Protos::Inventory::Messages;
using Lines = std::vector<std::string>;

class PopupScreensStandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Messages.Add(Messages::VaultOverflowPopupMessage::kMessageInfo, "msg_vault_1");
        Messages.Add(Messages::VaultOverflowPopupMessage::kMessageInfo, "msg_vault_2");
        ASSERT_EQ(Popups->Startup(0), Core::RepeatCall::Done);
    }

    // The "popup KIND shown" lines printed so far.
    Lines Shown() const
    {
        Lines shown;
        for (const auto& text : m_capture.Texts())
            if (const auto at = text.find("popup ");
                at != std::string::npos && text.find(" shown") != std::string::npos)
                shown.push_back(text.substr(at));
        return shown;
    }

    Core::Testing::LogCapture m_capture;
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::FakeMessageManager Messages;
    Core::Singleton<State::IMessageManager>::Restore m_messagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    std::shared_ptr<UI::Screens::PopupManager> Popups = std::make_shared<UI::Screens::PopupManager>();
    Core::Singleton<UI::Screens::IPopupManager>::Restore m_popupsSwap =
        Core::Singleton<UI::Screens::IPopupManager>::Temp(Popups);
    PopupScreensStandIn Screens;
};

TEST_F(PopupScreensStandInTest, EachMessageIsShownConsumedAndRecalledUntilTheSequenceEnds)
{
    Popups->StartPopupSequence();
    for (int answered = 0; answered < 10 && !Messages.Pending.empty(); ++answered)
    {
        ASSERT_EQ(Messages.Pending.size(), 1u); // one popup at a time
        Messages.AnswerNext();
    }
    EXPECT_EQ(Messages.Consumed, (Lines{"msg_vault_1", "msg_vault_2"}));
    EXPECT_EQ(Shown(), (Lines{"popup VaultOverflowPopup shown", "popup VaultOverflowPopup shown"}));
    EXPECT_EQ(Popups->GetPopupState(), UI::Screens::PopupState::IDLE);
}

TEST_F(PopupScreensStandInTest, AFailedConsumeRecallsAndTheMessageComesUpAgain)
{
    Popups->StartPopupSequence();
    ASSERT_EQ(Messages.Pending.size(), 1u);
    Messages.FailNext("Status: SERVER_ERROR");
    ASSERT_EQ(Messages.Pending.size(), 1u);
    Messages.AnswerNext();
    EXPECT_EQ(Messages.Consumed, (Lines{"msg_vault_1", "msg_vault_1", "msg_vault_2"}));
    EXPECT_EQ(Popups->GetPopupState(), UI::Screens::PopupState::POPUP);
}

TEST_F(PopupScreensStandInTest, AReSentPanelIsNoNewPopup)
{
    Popups->StartPopupSequence();
    Popups->EnablePanelOfType(UI::Screens::IPopupManager::PopupType::VaultOverflowPopup);
    EXPECT_EQ(Messages.Consumed, (Lines{"msg_vault_1"}));
    EXPECT_EQ(Shown(), (Lines{"popup VaultOverflowPopup shown"}));
}

TEST_F(PopupScreensStandInTest, CharacterKindsAreNotTakenByTheStandIn)
{
    Messages.Add(Messages::CharacterLevelUp::kMessageInfo, "msg_hero_level");
    Popups->StartPopupSequence();
    EXPECT_EQ(Popups->CurrMessageId(), "msg_hero_level");
    EXPECT_TRUE(Messages.Consumed.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Popups->GetPopupState(), UI::Screens::PopupState::POPUP);
}

} // namespace
} // namespace Ruvadi::App

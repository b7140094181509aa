#include "cinematics/api/AudioActionList.h"

#include <gtest/gtest.h>

namespace Ruvadi::Cinematics
{
namespace
{

TEST(AudioActionContext, TextFormNamesTheKindAndTheIdOfTheObjectItActsOn)
{
    EXPECT_EQ(AudioEventActionContext(AudioEventID(7)).ToString(), "PostEvent using AudioID: AudioEventID : 7");
    EXPECT_EQ(AudioSwitchActionContext(AudioSwitchID(5, 9)).ToString(),
              "UpdateSwitch using AudioID: Ruvadi::Cinematics::AudioSwitchID : 5; Value: 9");
    EXPECT_EQ(AudioActionContext(AudioAction::PostEvent, AudioActionTargetObject::Self).ToString(), "");
    EXPECT_EQ(AudioActionName(static_cast<AudioAction>(42)), "Unknown");
}

} // namespace
} // namespace Ruvadi::Cinematics

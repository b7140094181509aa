/*
 * Pins the exact text that audio action contexts and action names give.
 */
#include "cinematics/audio/api/AudioActionList.h"

#include <gtest/gtest.h>

namespace Ruvadi::Cinematics
{
namespace
{

TEST(AudioActionContext, TextFormNamesTheKindAndTheIdOfTheObjectItActsOn)
{
    EXPECT_EQ(Audio::AudioEventActionContext(Audio::AudioEventID(7)).ToString(),
              "PostEvent using AudioID: AudioEventID : 7");
    // The switch form carries the namespace and a value; the event form has neither.
    EXPECT_EQ(Audio::AudioSwitchActionContext(Audio::AudioSwitchID(5, 9)).ToString(),
              "UpdateSwitch using AudioID: Ruvadi::Cinematics::Audio::AudioSwitchID : 5; Value: 9");
    // The plain base context has no id to name, so its text is empty.
    EXPECT_EQ(Audio::AudioActionContext(Audio::AudioAction::PostEvent, Audio::AudioActionTargetObject::Self).ToString(),
              "");
    // A number outside the named actions must still give a name.
    EXPECT_EQ(Audio::AudioActionName(static_cast<Audio::AudioAction>(42)), "Unknown");
}

} // namespace
} // namespace Ruvadi::Cinematics

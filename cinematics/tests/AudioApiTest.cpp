#include "cinematics/api/AudioActionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

std::shared_ptr<const AudioActionList> ListPosting(const std::string& event)
{
    auto list = std::make_shared<AudioActionList>();
    list->audioActions.emplace_back(AudioEventActionContext::Named(event));
    return list;
}

TEST(AudioEventList, PlaysTheFirstListBoundToExactlyTheKey)
{
    const std::vector<AudioEvent> events{{"tap", ListPosting("Play_Tap")},
                                         {"Close", ListPosting("Play_Close")},
                                         {"tap", ListPosting("Play_Second_Tap")},
                                         {"silent", nullptr}};

    const auto* tap = AudioEventList::Find(events, "tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->audioActions.front().ActionContext()->Name(), "Play_Tap");
    EXPECT_EQ(AudioEventList::Find(events, "close"), nullptr); // case counts
    EXPECT_EQ(AudioEventList::Find(events, "silent"), nullptr);
    EXPECT_EQ(AudioEventList::Find(events, ""), nullptr);
    EXPECT_EQ(AudioEventList::Find({}, "tap"), nullptr);
}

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

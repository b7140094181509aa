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
    list->Nodes.emplace_back(std::make_shared<AudioActionContext>(AudioAction::PostEvent, event));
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
    EXPECT_EQ(tap->Nodes.front().Context->Name, "Play_Tap");
    EXPECT_EQ(AudioEventList::Find(events, "close"), nullptr); // case counts
    EXPECT_EQ(AudioEventList::Find(events, "silent"), nullptr);
    EXPECT_EQ(AudioEventList::Find(events, ""), nullptr);
    EXPECT_EQ(AudioEventList::Find({}, "tap"), nullptr);
}

TEST(AudioActionContext, TextFormNamesTheActionTheTargetNameAndAValue)
{
    EXPECT_EQ(AudioActionContext(AudioAction::PostEvent, "Play_Tap").ToString(), "PostEvent Play_Tap");
    EXPECT_EQ(AudioActionContext(AudioAction::UpdateSwitch, "Surface", "Grass").ToString(),
              "UpdateSwitch Surface = Grass");
    EXPECT_EQ(AudioActionContext(static_cast<AudioAction>(42), "X").ToString(), "Unknown X");
}

} // namespace
} // namespace Ruvadi::Cinematics

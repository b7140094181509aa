#include "cinematics/api/AudioActionList.h"
#include "cinematics/api/IAudioManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

TEST(AudioVolumeSettings, BothVolumesStartFull)
{
    Engine::PlayerPrefs prefs;
    const AudioVolumeSettings volumes(prefs);

    EXPECT_EQ(volumes.Music(), 1.0f);
    EXPECT_EQ(volumes.Sfxs(), 1.0f);
    EXPECT_FALSE(prefs.HasKey(AudioVolumeSettings::kMusicKey));
}

TEST(AudioVolumeSettings, EachVolumeIsSavedUnderItsOwnKeyAndReadBackAfterARestart)
{
    const Engine::Testing::ScratchFolder folder("audio-volumes-");
    const auto file = folder.Path() / Engine::PlayerPrefs::kFileName;
    {
        Engine::PlayerPrefs prefs(file);
        AudioVolumeSettings volumes(prefs);
        volumes.SetMusic(0.25f);
        volumes.SetSfxs(0.75f);
        EXPECT_FALSE(prefs.IsDirty()); // saved at once, not at the next save of the store
    }
    Engine::PlayerPrefs reread(file);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetFloat("Music_Volume.setting"), 0.25f);
    EXPECT_EQ(reread.GetFloat("Sfxs_Volume.setting"), 0.75f);
    const AudioVolumeSettings volumes(reread);
    EXPECT_EQ(volumes.Music(), 0.25f);
    EXPECT_EQ(volumes.Sfxs(), 0.75f);
}

TEST(AudioVolumeSettings, StoredValuesOutsideTheRangeAreBroughtIntoIt)
{
    struct Case
    {
        const char* Name;
        float Stored;
        float Read;
    };
    const std::vector<Case> cases{{"silent", 0.0f, 0.0f},
                                  {"half", 0.5f, 0.5f},
                                  {"below silent", -0.5f, 0.0f},
                                  {"above full", 3.0f, 1.0f},
                                  {"infinite", std::numeric_limits<float>::infinity(), 1.0f},
                                  {"not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases)
    {
        Engine::PlayerPrefs prefs;
        prefs.SetFloat(AudioVolumeSettings::kMusicKey, c.Stored);
        EXPECT_EQ(AudioVolumeSettings(prefs).Music(), c.Read) << c.Name;

        Engine::PlayerPrefs written;
        AudioVolumeSettings volumes(written);
        EXPECT_EQ(volumes.SetSfxs(c.Stored), c.Read) << c.Name;
        EXPECT_EQ(written.GetFloat(AudioVolumeSettings::kSfxsKey), c.Read) << c.Name;
    }
}

TEST(AudioVolumeSettings, AValueOfAnotherKindReadsAsFull)
{
    Engine::PlayerPrefs prefs;
    prefs.SetString(AudioVolumeSettings::kSfxsKey, "loud");
    EXPECT_EQ(AudioVolumeSettings(prefs).Sfxs(), 1.0f);
}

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

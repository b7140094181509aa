// The monster's voice: appear at the start, a taunt after a miss, a hit or the death after a hit, the survive sound
// for a lost game and nothing more for a won one, idle sounds on their schedule, and none after the monster's end.

#include "activities/riftrescue/RiftRescueMonsterAudioController.h"

#include "activities/api/RiftRescueEvents.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/tests/TestRuntime.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using testing::ElementsAre;

class CountingAudio final : public Cinematics::Audio::Testing::QuietAudioManager
{
public:
    void ExecuteActions(const Cinematics::Audio::AudioActionList&,
                        const Cinematics::Audio::IAudioActionHandler*) override
    {
        ++Executed;
    }
    int Executed = 0;
};

class MonsterVoice : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Runtime->Extension<Engine::RandomSource>().Seed(3);
        Audio = &Runtime->CreateObject("Monster").AddComponent<RiftRescueMonsterAudioController>();
        Audio->_idleTriggerTime = {2.0F, 2.0F};
        Audio->_reactionCooldownTime = {1.0F, 1.0F};
        Frame(0.1); // started: the configuration and the appear sound, and the idle sound's schedule
        Started = Runtime->GameTime();
    }
    // The operations played so far, without their times.
    [[nodiscard]] std::vector<std::string> Played() const
    {
        std::vector<std::string> names;
        for (const auto& line : Log.Lines)
            names.push_back(line.substr(0, line.find(':')));
        return names;
    }

    Core::Testing::GroupLog Log{"riftrescue.monster.audio", Core::LogLevel::Info};
    CountingAudio Sound;
    Core::Singleton<Cinematics::Audio::IAudioManager>::Restore SoundSwap =
        Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(Sound);
    RiftRescueMonsterAudioController* Audio = nullptr;
    double Started = 0;
};

TEST_F(MonsterVoice, AppearsAtTheStartAfterItsConfiguration)
{
    EXPECT_THAT(Played(), ElementsAre("PlayAppearSfx"));
    EXPECT_EQ(Sound.Executed, 2); // the configuration list, then the appear list
}

TEST_F(MonsterVoice, TauntsAfterAMissAndReactsToHitsUntilTheKillingOne)
{
    Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = 0.667F});
    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 2, .MaxHealth = 3});
    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 0, .MaxHealth = 3});
    Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = 2});

    EXPECT_THAT(Played(), ElementsAre("PlayAppearSfx", "PlayTauntSfx", "PlayHitSfx", "PlayDieSfx"));
    EXPECT_FALSE(Audio->Enabled());
}

TEST_F(MonsterVoice, ALostGamePlaysTheSurviveSound)
{
    Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = 0.0F});
    Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = 0});
    EXPECT_THAT(Played(), ElementsAre("PlayAppearSfx", "PlayTauntSfx", "PlaySurviveSfx"));
}

TEST_F(MonsterVoice, IdlesAfterTheCooldownAndTheIdleWaitAndRestartsTheScheduleAfterAMiss)
{
    const float scheduled = Audio->NextIdleTime(); // the start's frame + the cooldown 1 + the idle wait 2
    EXPECT_NEAR(scheduled, Started + 3.0, 1e-4);

    Frame(1.0);
    Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = 0.5F});
    EXPECT_EQ(Audio->NextIdleTime(), 0.0F); // the taunt restarts the schedule
    Frame(0.1);
    EXPECT_GT(Audio->NextIdleTime(), scheduled);

    for (int i = 0; i < 40; ++i)
        Frame(0.1);
    EXPECT_THAT(Played(), ElementsAre("PlayAppearSfx", "PlayTauntSfx", "PlayIdleSfx"));
}

TEST_F(MonsterVoice, PlaysNoIdleSoundAfterItsEnd)
{
    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 0, .MaxHealth = 1});
    for (int i = 0; i < 60; ++i)
        Frame(0.1);
    EXPECT_THAT(Played(), ElementsAre("PlayAppearSfx", "PlayDieSfx"));
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue

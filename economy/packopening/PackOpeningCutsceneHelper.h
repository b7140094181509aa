#pragma once
// The hero reveal of a pack opening: the hero id taken out of a granted reward, the reveal cutscene "cine_PO_Test"
// loaded with the hero's model ("ent_" + hero id, else "ent_DefaultMapHero") put into its HeroActor slot, played in
// the environment scene ("empty" unless the caller names one), and the caller called back once the reveal is over.
//
// Each call is one reveal with its own loads, model and playback; reveals play one at a time, in the order of the
// calls (the beacon opening calls as its replies arrive), the next starting once the one before has called back.
// Every path out of a reveal (no hero, no cutscene, no Cutscene component, no model, the end of the playback)
// releases what it loaded and runs onCutsceneFinished exactly once. The presentation is the plain one unless
// IARManager::GetIsARPossible answers yes (never, in this client): the AR one ("cine_PO_Test2") pushes the screen
// "arheroreveal" with the scene "ARHeroReveal", loads the hero and its stage ("ent_PO_Stage_" + hero id, else
// "ent_PO_Stage_Default") and hands them to the AR sequence (IPackOpeningManager), whose runner plays the cutscene at
// the beacon through PlayCutscene; the reveal calls back when the sequence reaches SequenceComplete, with or without
// the cutscene (a device that cannot run AR ends it at once). Main thread only.
//
//     const std::string hero = PackOpeningCutsceneHelper::ExtractHeroIdFromReward(&reply.Rewards);
//     PackOpeningCutsceneHelper::LoadPackOpeningCutscene(hero, "", [] { PushScreen("vault"); });

#include "core/LogGroup.h"
#include "core/geometry/Xform.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}
namespace Ruvadi::Cinematics
{
class Cutscene;
}

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningCutsceneHelper
{
public:
    static constexpr std::string_view kPlainCutscene = "cine_PO_Test";
    static constexpr std::string_view kARCutscene = "cine_PO_Test2";
    static constexpr std::string_view kHeroAddressPrefix = "ent_";
    static constexpr std::string_view kDefaultHeroAddress = "ent_DefaultMapHero";
    static constexpr std::string_view kDefaultEnvironment = "empty";
    static constexpr std::string_view kStageAddressPrefix = "ent_PO_Stage_";
    static constexpr std::string_view kDefaultStageAddress = "ent_PO_Stage_Default";
    static constexpr std::string_view kARScreen = "arheroreveal";
    static constexpr std::string_view kARScene = "ARHeroReveal";
    static constexpr std::string_view kShardPrefix = "Shard_";

    static constexpr std::string_view kNoHeroMessage = "Error: No hero id provided for pack opening.";
    static constexpr std::string_view kNoCutsceneMessage =
        "Pack opening cinematic id cine_PO_Test2 is null. Exiting cutscene.";
    static constexpr std::string_view kNoCutsceneComponentMessage = "Could not load cutscene.";

    // What the road hears of each reveal: its start with the cutscene and scene it plays in, and its end (on every
    // path, just before the caller's callback).
    struct Observer
    {
        std::function<void(const std::string& heroId, std::string_view cutscene, const std::string& environment)>
            OnPlay;
        std::function<void(const std::string& heroId)> OnFinished;
    };

    PackOpeningCutsceneHelper() = delete;

    [[nodiscard]] static const Core::LogGroup& Log();

    // The first awarded vault item whose id starts with "Shard_", with every "Shard_" removed (Shard_Shard_A gives
    // A); the empty text for an absent or empty list or one without a shard.
    [[nodiscard]] static std::string
    ExtractHeroIdFromReward(const std::vector<Protos::Rpc::RewardBoxResultsProto>* rewards);

    // Queues one reveal (see above). An empty hero id logs kNoHeroMessage and calls back at once.
    static void LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                        std::function<void()> onCutsceneFinished);

    // The same reveal on the AR presentation, whatever IARManager answers: the developer mode's road into the AR
    // sequence.
    static void LoadARPackOpeningCutscene(const std::string& heroId, std::function<void()> onCutsceneFinished);

    // Plays `cutscene` with the hero's model (hidden until its actor shows it) and the stage's (each may be null) in
    // its HeroActor and Stage slots, placed at `root` (all zero: the cutscene's own place). When it ends the player
    // and both model instances are disposed, the UI's feature goes back to None and onCutsceneFinished runs, once;
    // a cutscene that cannot play calls back at once.
    static void PlayCutscene(Avatar::Mesh::IMeshAssembler* heroAssembler, Avatar::Mesh::IMeshAssembler* stageAssembler,
                             Cinematics::Cutscene& cutscene, const Core::Geometry::Xform& root,
                             std::function<void()> onCutsceneFinished);

    // Reveals queued or playing (the first is the one playing).
    [[nodiscard]] static std::size_t PendingReveals();

    static void SetObserver(Observer observer);
    // Whether a reveal is queued or an observer set (the state of one run: reset at the run's end).
    [[nodiscard]] static bool HoldsState();
};

} // namespace Ruvadi::Economy::PackOpening

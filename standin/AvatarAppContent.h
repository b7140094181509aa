#pragma once
// The avatar system on the app's road: the boot method creates the avatar manager ("AvatarManager2"), registers the
// avatar content (standin/AvatarContent: the base body, the part templates, the bake materials) and the map's avatar
// content (the template "MapAvatarEntity", the avatar template "ent_PlayerAvatar" with the avatar's assembler, the
// fallback hero "ent_DefaultMapHero", a blue capsule, and the hero of the map transition's stand-in data,
// "ent_Vexa", a violet one) and installs the map avatar template's loader. The
// manager's lines are the road's (AvatarRoadLines hands its observers to ObserveManager); their texts are here:
//
//     avatar: look valid|repaired                                   the first inventory's check of the look
//     avatar: UPDATE_AVATAR -> STATUS                               every save's answer ("no reply" in transport)
//     avatar PLAYER: FEATURE instance ready, N part sets, baked into A atlases
//
// Main thread only.

#include "avatar/AvatarManager.h"
#include "state/api/FeatureState.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{
class AvatarInstance;
}

namespace Ruvadi::App
{

class AvatarAppContent
{
public:
    static constexpr float kHeroHeightM = 1.8f;
    // The hero whose model the map transition's cutscene plays (--map-transition).
    static constexpr std::string_view kMapTransitionHero = "Vexa";

    // The boot method.
    static void Create();
    // The road's observers of the installed manager (its look check, its saves' answers, its bakes); what the
    // content does with a model made stays. Nothing without the manager (a boot that did not run the method).
    static void ObserveManager(Avatar::AvatarManager::Observers road);
    // Every avatar model idles as the map's characters do (their animator, rig and idle clip).
    static void EquipModel(Avatar::AvatarInstance& instance);
    // The map avatar template and the two heroes, as content of the runtime.
    static void RegisterMapContent(Engine::Runtime& runtime);
    // The avatar editor's camera rig and its state tags, under the addresses the editor loads.
    static constexpr std::string_view kEditorCamera = "AvatarCamera";
    static constexpr std::string_view kEditorCameraStateTags = "AvatarCameraStateTags";
    static void RegisterEditorCamera(Engine::Runtime& runtime);
    // Gives each address a GUID key of the content (the same one every run), so the asset loader's lists, which
    // know content by GUID, find code-registered content by its address.
    static void GiveGuids(Engine::Runtime& runtime, const std::vector<std::string_view>& addresses);
    // A capsule hero of the colour, 1.8 m high, standing on its origin, with its VFX_Head point.
    static Engine::GameObject& MakeCapsule(Engine::Runtime& runtime, const std::string& name,
                                           std::array<int, 3> colour);

    [[nodiscard]] static std::string LookLine(bool valid);
    [[nodiscard]] static std::string SaveLine(std::string_view status);
    [[nodiscard]] static std::string ReadyLine(const std::string& player, State::FeatureState feature,
                                               std::size_t partSets, std::size_t atlases);
    // The feature's name ("Map", "Combat", ...; "None" for none; several joined by "|").
    [[nodiscard]] static std::string FeatureName(State::FeatureState feature);
};

} // namespace Ruvadi::App

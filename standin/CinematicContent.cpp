/*
 * Fills the cutscene kinds registry and the content table with what cinematics refer to by name.
 * The boot function fetches the runtime and hands it to RegisterCinematicContent, which finds or
 * installs the registry, adds the kinds, then registers the content built in code and last the
 * files of the content folder. The kinds get lookup functions instead of assets: a name is
 * resolved when a lookup is called, against one shared set of fixture assets first and then the
 * talking head and dialogue content. Failures are logged and the remaining steps still run.
 */
#include "standin/CinematicContent.h"

#include "activities/riftrescue/RiftRescueSwappableMeshActor.h"
#include "animation/events/AnimEventDispatcherPrefab.h"
#include "app/common/AppLog.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/SceneManager.h"
#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/actors/SceneActorKinds.h"
#include "cinematics/actors/StageEffectKinds.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "combat/presentation/states/ActiveAbilityState.h"
#include "combat/presentation/states/CombatCutsceneKinds.h"
#include "combat/presentation/states/DefeatState.h"
#include "combat/presentation/states/VictoryState.h"
#include "core/Singleton.h"
#include "economy/packopening/PackOpeningCutsceneKinds.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextAsset.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "map/screens/cutscenes/MapCutsceneKinds.h"
#include "standin/AvatarAppContent.h"
#include "standin/CombatBoardContent.h"
#include "standin/DialogueContent.h"
#include "standin/IncidentContent.h"
#include "standin/TalkingHeadContent.h"
#include "standin/UiBuild.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

// The fixture's assets, made once.
struct FixtureAssets
{
    // Built by a lambda called on the spot, because the wrap mode can only be set once the clip
    // exists and the member is const afterwards through FixtureClip. The clip lasts one second and
    // loops.
    std::shared_ptr<Engine::AnimationClip> Idle = []
    {
        auto clip = std::make_shared<Engine::AnimationClip>(std::string(kFixtureIdleClip), 1.0f);
        clip->WrapMode = Engine::ClipWrapMode::Loop;
        return clip;
    }();
    // Two seconds long; its wrap mode is left at the clip's default, unlike Idle's.
    std::shared_ptr<Engine::AnimationClip> Wave =
        std::make_shared<Engine::AnimationClip>(std::string(kFixtureWaveClip), 2.0f);
    // The model: an object with its animator.
    std::shared_ptr<const Engine::ObjectTemplate> Model =
        std::make_shared<Engine::ObjectTemplate>("FixtureHeroModel",
                                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& model = runtime.CreateObject("FixtureHeroModel");
                                                     model.AddComponent<Engine::Animator>();
                                                     return model;
                                                 });
    // What the mesh actor names: a template carrying the model's assembler.
    std::shared_ptr<const Engine::ObjectTemplate> Hero =
        std::make_shared<Engine::ObjectTemplate>(std::string(kFixtureHeroModel),
                                                 [model = Model](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& hero = runtime.CreateObject(std::string(kFixtureHeroModel));
                                                     // The assembler gets the model template itself, not
                                                     // an instance of it. The pointer was captured while
                                                     // Hero was being initialised, and members initialise
                                                     // in declaration order, so Model has to stay
                                                     // declared above Hero; below it, the capture would
                                                     // read a pointer that is not constructed yet.
                                                     hero.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh =
                                                         model;
                                                     return hero;
                                                 });
    // The stage's effect: one particle system that waits to be switched on.
    std::shared_ptr<const Engine::ObjectTemplate> Sparks =
        std::make_shared<Engine::ObjectTemplate>(std::string(kStageSparks),
                                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& sparks = runtime.CreateObject(std::string(kStageSparks));
                                                     sparks.AddComponent<Engine::ParticleSystem>().Main.PlayOnAwake =
                                                         false;
                                                     return sparks;
                                                 });
    // The portal's tap element: the tap component with its finger-down effect below it.
    std::shared_ptr<const Engine::ObjectTemplate> PortalTap = std::make_shared<Engine::ObjectTemplate>(
        std::string(kPortalTap),
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& element = runtime.CreateObject(std::string(kPortalTap));
            auto& effect = runtime.CreateObject("FingerDownVFX");
            effect.GetTransform().SetParent(&element.GetTransform());
            effect.AddComponent<Engine::ParticleSystem>().Main.PlayOnAwake = false;
            // The tap component refers to this instance's own child, so every element built from
            // the template has its own effect.
            element.AddComponent<Cinematics::UI::OpenPortalUI_Tap>().FingerDownVFX = Engine::ObjectRef(&effect);
            return element;
        });
    // The stage camera's fade: a canvas on the camera with one clear image over the whole screen, which the fade
    // colours.
    std::shared_ptr<const Engine::ObjectTemplate> Fade = std::make_shared<Engine::ObjectTemplate>(
        std::string(kStageFade),
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            // No parent is passed: this rect is the template's root, and the image below is
            // stretched over it.
            Engine::RectTransform& root = UiBuild::MakeRect(runtime, std::string(kStageFade), nullptr);
            root.Owner().AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
            Engine::RectTransform& image = UiBuild::MakeRect(runtime, "Fade", &root);
            UiBuild::Stretch(image);
            (void)image.Owner().AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
            return root.Owner();
        });
};

// The set is built on the first call and lives until the program ends. Later calls return the same
// object, so all lookups share the same clips and templates.
const FixtureAssets& Fixture()
{
    static const FixtureAssets s_assets;
    return s_assets;
}

// An environment scene with nothing in it but its root.
void BuildEnvironment(Engine::Runtime& runtime, Engine::Scene& scene)
{
    runtime.CreateObject("EnvironmentRoot", &scene);
}

// The dialogue tables of the cinematics ("cinematics/{id}-text.json") under their content addresses
// ("cinematics/{id}-text"), where the playing road loads the table of a cinematic with a branching dialogue.
void RegisterDialogueTables(Engine::Runtime& runtime, const std::filesystem::path& folder)
{
    constexpr std::string_view kSuffix = "-text.json";
    std::error_code error;
    // The error_code forms are used so that a missing or unreadable folder does not throw: the
    // iterator then equals the end and the body never runs. An error while stepping ends the walk
    // as well, and tables registered before it stay registered.
    for (std::filesystem::directory_iterator walk(folder, error), end; !error && walk != end; walk.increment(error))
    {
        const std::string file = walk->path().filename().string();
        // The size test comes first because the subtraction in the compare would wrap around for a
        // name shorter than the suffix. With "<=" a file called just "-text.json" is skipped too,
        // as it has no id in front.
        if (file.size() <= kSuffix.size() || file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        const auto read = Engine::FileStore::ReadContent(walk->path(), Engine::FileStore::kMaxFileBytes);
        if (!read.Result.Ok())
        {
            // One unreadable table costs only itself; the walk goes on with the next file.
            AppLog().Error("cinematic table {0} cannot be read ({1})", file, read.Result.Message);
            continue;
        }
        // Lists name what they load by the address's last part, and find an address through its content GUID.
        const std::string name = file.substr(0, file.size() - std::string_view(".json").size());
        // For "cine_Portal-text.json" only ".json" comes off, so the asset is named
        // "cine_Portal-text" and its address is "cinematics/cine_Portal-text".
        std::string address = "cinematics/";
        address += name;
        runtime.Content().Register(address, std::make_shared<Engine::TextAsset>(name, read.Bytes));
        AvatarAppContent::GiveGuids(runtime, {address});
    }
}

} // namespace

// Asking twice for one name gives the same clip, not a copy, which is why it is handed out as
// const.
std::shared_ptr<const Engine::AnimationClip> FixtureClip(std::string_view name)
{
    if (name == kFixtureIdleClip)
        return Fixture().Idle;
    if (name == kFixtureWaveClip)
        return Fixture().Wave;
    return nullptr;
}

// Adds the kinds group by group and stops at the first refusal. Nothing is rolled back here:
// groups added before the refusal stay in the registry and those after it are not tried. Since a
// name registered already is refused, call this once per registry.
Core::Result<void> AddAppCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    Cinematics::Actors::SceneKindAssets assets;
    assets.Clip = &FixtureClip;
    // Captures nothing, so it can be copied into both asset structs below and holds on to no
    // runtime. The fixture names are compared first, then the speaker models are asked, and a null
    // answer there falls through to the dialogue templates, which need the runtime.
    const auto findTemplate = [](std::string_view name) -> std::shared_ptr<const Engine::ObjectTemplate>
    {
        if (name == kFixtureHeroModel)
            return Fixture().Hero;
        if (name == kStageFade)
            return Fixture().Fade;
        if (name == kStageSparks)
            return Fixture().Sparks;
        if (name == kPortalTap)
            return Fixture().PortalTap;
        if (auto speaker = TalkingHeadSpeakerModel(name))
            return speaker;
        // The dialogue overlays (the dialogue canvas actor's canvas).
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: a reader without an engine finds nothing
        return runtime != nullptr ? DialogueTemplate(*runtime, name) : nullptr;
    };
    assets.Template = findTemplate;
    // Only this struct is moved away; findTemplate was copied into it and is still usable for the
    // stage effects.
    if (auto added = Cinematics::Actors::AddSceneActorKinds(kinds, std::move(assets)); !added)
        return added;
    Cinematics::Actors::StageEffectAssets effects;
    effects.Template = findTemplate;
    // The combat cutscenes fire the result display's dispatcher of the combat content.
    effects.Dispatcher = [](std::string_view name) -> Engine::WeakRef<Animation::Events::AnimEventDispatcherPrefab>
    {
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: a reader without an engine finds none
        if (runtime == nullptr || name != CombatBoardContent::kResultDispatcher)
            return {};
        // The dispatcher is searched for when the lambda is called, so it need not exist when the
        // lambda is made. The result is a weak reference that does not keep the object alive, and
        // it is empty if the object is not found.
        Engine::GameObject* object = runtime->Find(name);
        return object != nullptr
                   ? Engine::MakeWeakRef(object->GetComponent<Animation::Events::AnimEventDispatcherPrefab>())
                   : Engine::WeakRef<Animation::Events::AnimEventDispatcherPrefab>();
    };
    if (auto added = Cinematics::Actors::AddStageEffectKinds(kinds, std::move(effects)); !added)
        return added;
    if (auto added = AddDialogueCutsceneKinds(kinds); !added)
        return added;
    if (auto added = Economy::PackOpening::AddPackOpeningCutsceneKinds(kinds); !added)
        return added;
    if (auto added = Activities::RiftRescue::RiftRescueSwappableMeshActor::AddKind(kinds); !added)
        return added;
    if (auto added = Combat::Presentation::AddCombatCutsceneKinds(kinds); !added)
        return added;
    if (auto added = AddIncidentContentKinds(kinds); !added)
        return added;
    if (auto added = Map::Screens::Cutscenes::AddMapCutsceneKinds(kinds); !added)
        return added;
    // The last group's result is the function's result, so its refusal reaches the caller like the
    // earlier ones.
    return AddFlowCutsceneKinds(kinds);
}

void RegisterCinematicContent(Engine::Runtime& runtime)
{
    auto* kinds = Core::Singleton<Cinematics::ICutsceneKinds>::Get(); // Get: installed with the player, or here
    if (kinds == nullptr)
    {
        auto installed = std::make_shared<Cinematics::CutsceneKinds>();
        // The raw pointer is taken before the move below empties the shared pointer. From then on
        // the singleton owns the registry and keeps this pointer valid.
        kinds = installed.get();
        Core::Singleton<Cinematics::ICutsceneKinds>::Set(std::move(installed));
    }
    // A refusal is logged but does not end the registration: the content below is still
    // registered, and the kinds added before the refusal remain.
    if (auto added = AddAppCutsceneKinds(*kinds); !added)
        AppLog().Error("cutscene kinds: {0}", added.Error().Message);
    RegisterDialogueContent(runtime);
    RegisterTalkingHeadContent(runtime);
    RegisterIncidentContent(runtime);
    for (const char* scene : {"empty", "AR"})
    {
        // The builder is registered under the plain name and the content address points to that
        // same name, so "AR" is reached through the scene prefix followed by "AR". Both scenes
        // share one builder.
        runtime.RegisterSceneBuilder(scene, &BuildEnvironment);
        runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + scene, scene);
    }
    // Without a content folder only the content made in code is registered, and that is not
    // reported as an error.
    if (const std::string& folder = runtime.App().ContentPath; !folder.empty())
    {
        std::string error;
        (void)Cinematics::CutsceneDescription::RegisterFolder(runtime.Content(),
                                                              std::filesystem::path(folder) / "cinematics", &error);
        // Walks the same folder as the descriptions but picks other files: a name ending in
        // ".cutscene.json" does not end in "-text.json".
        RegisterDialogueTables(runtime, std::filesystem::path(folder) / "cinematics");
        // The fight's asset lists load its cutscenes by address, which they find through a content GUID.
        AvatarAppContent::GiveGuids(runtime, {Combat::Presentation::ActiveAbilityState::kDefaultAbilityCutscene,
                                              Combat::Presentation::VictoryState::COMBAT_VICTORY_CINE_ADDRESSABLE,
                                              Combat::Presentation::DefeatState::COMBAT_DEFEAT_CINE_ADDRESSABLE});
        // Reported last, so a problem with the descriptions holds up neither the dialogue tables
        // nor the GUIDs.
        if (!error.empty())
            AppLog().Error("{0}", error);
    }
}

void RegisterCinematicContentOnBoot()
{
    // Without a runtime nothing at all is done, so no kinds registry is installed on that path
    // either.
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        RegisterCinematicContent(*runtime);
}

} // namespace Ruvadi::App

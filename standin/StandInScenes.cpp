#include "standin/StandInScenes.h"

#include "activities/altrealities/AltRealitiesSelectView.h"
#include "activities/heroicchoice/HeroicChoiceView.h"
#include "activities/incident/ui/IncidentOverviewView.h"
#include "activities/questgiver/QuestGiverView.h"
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "boot/SceneRootDefault.h"
#include "boot/content/IdAssetPair.h"
#include "core/Singleton.h"
#include "economy/store/StoreManager.h"
#include "economy/vault/VaultOverflowPopupView.h"
#include "engine/AssetTable.h"
#include "engine/ContentFolder.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureAsset.h"
#include "map/screens/views/MapScreensView.h"
#include "progression/tutorial/TutorialTemplate.h"
#include "social/teamup/TeamUpPanelView.h"
#include "standin/AvatarAppContent.h"
#include "standin/CharacterScreensContent.h"
#include "standin/MapAvatarAudio.h"
#include "standin/QuestTrackerView.h"
#include "standin/RealityLooks.h"
#include "standin/RiftRescueEnvironments.h"
#include "standin/SoundContent.h"
#include "standin/UiSampleScene.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/RewardOverviewView.h"
#include "ui/screens/templates/SettingsView.h"

#if RUVADI_DEVELOPMENT_BUILD
#include "ui/screens/sandbox/SandboxView.h"
#endif

#include <filesystem>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

void BuildScene(Engine::Runtime& runtime, Engine::Scene& scene, const StandInScenes::SceneRow& row)
{
    auto& root = runtime.CreateObject(std::string(row.Name) + "Root", &scene);
    root.SetActive(false);
    if (row.Decorate != nullptr)
        root.AddComponent<UI::Framework::UISceneRoot>();
    else
        root.AddComponent<Boot::SceneRootDefault>();
    // What the game's libraries add to the scene (the map's own objects in "Map"), whatever the content folder.
    Boot::BuiltInScenes::BuildContent(runtime, scene, root, row.Name);
    if (runtime.App().ContentPath.empty()) // the engine's own tests run without a content folder
        return;
    Engine::GameObject* document = Boot::BuiltInScenes::BuildDocument(runtime, root, row.Document);
    if (document != nullptr && row.Decorate != nullptr)
        (void)row.Decorate(runtime, *document);
}

// The content folder gives its PNG files as textures; a screen that names a picture by key loads a sprite, so each
// such key gives a sprite over the whole picture of its file, read when the key is first loaded.
void RegisterSprite(Engine::Runtime& runtime, std::string_view key)
{
    const std::filesystem::path file = std::filesystem::path(runtime.App().ContentPath) / (std::string(key) + ".png");
    runtime.Content().RegisterLoader(
        std::string(key),
        [name = std::string(key), file]() -> Engine::AssetTable::Made
        {
            const auto content = Engine::FileStore::Read(file.string(), Engine::ContentFolder::kMaxFileBytes);
            auto texture = std::make_shared<Engine::Texture2D>();
            if (!content.Result.Ok() ||
                !texture->LoadImage(
                    {reinterpret_cast<const std::uint8_t*>(content.Bytes.data()), content.Bytes.size()}))
                return {nullptr, "Content " + name + ": " + file.string() + " is not a PNG picture"};
            return {Engine::Sprite::FromTexture(name, std::move(texture)), {}};
        });
}

// A picture loaded whole as a texture (the store's artwork map hands textures, not sprites).
void RegisterTexture(Engine::Runtime& runtime, std::string_view key)
{
    const std::filesystem::path file = std::filesystem::path(runtime.App().ContentPath) / (std::string(key) + ".png");
    runtime.Content().RegisterLoader(
        std::string(key),
        [name = std::string(key), file]() -> Engine::AssetTable::Made
        {
            const auto content = Engine::FileStore::Read(file.string(), Engine::ContentFolder::kMaxFileBytes);
            Engine::Texture2D texture;
            if (!content.Result.Ok() ||
                !texture.LoadImage({reinterpret_cast<const std::uint8_t*>(content.Bytes.data()), content.Bytes.size()}))
                return {nullptr, "Content " + name + ": " + file.string() + " is not a PNG picture"};
            texture.SetName(name);
            return {std::make_shared<Engine::TextureAsset>(name, std::move(texture)), {}};
        });
}

void RegisterScene(Engine::Runtime& runtime, const StandInScenes::SceneRow& row)
{
    runtime.RegisterSceneBuilder(std::string(row.Name), [row](Engine::Runtime& engine, Engine::Scene& scene)
                                 { BuildScene(engine, scene, row); });
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(row.Name),
                                    std::string(row.Name));
}

#if RUVADI_DEVELOPMENT_BUILD
// The developer sandbox's scene and the pictures it names, in development builds only.
constexpr StandInScenes::SceneRow kDeveloperScenes[] = {
    {UI::Screens::Sandbox::SandboxView::kScene, UI::Screens::Sandbox::SandboxView::kDocument,
     &UI::Screens::Sandbox::SandboxView::Build},
};
#endif

} // namespace

Engine::GameObject* StandInScenes::BuildMapScreens(Engine::Runtime& runtime, Engine::GameObject& document)
{
    // The map screen's document places the music's audio handler.
    (void)AddSoundComponentTypes();
    Map::Screens::MapScreensView::BuildOverMap(runtime, document);
    // The team-up panel's content goes into the map screen's panel before BuildModals moves it over the rest.
    (void)Social::TeamUp::TeamUpPanelView::Build(runtime, document);
    Engine::GameObject* keys = KeyPanelView::Build(runtime, document);
    (void)QuestTrackerView::Build(runtime, document);
    Map::Screens::MapScreensView::BuildModals(runtime, document);
    // The quest giver's offer and the heroic choice's overview lie over the map's modals.
    (void)Activities::QuestGiver::QuestGiverView::Build(runtime, document);
    (void)Activities::HeroicChoice::HeroicChoiceView::Build(runtime, document);
    // The reality select lies over them; its banner shows over the map after a switch.
    (void)Activities::AltRealities::AltRealitiesSelectView::Build(runtime, document);
    // The incident overview lies over the map's modals too.
    (void)Activities::Incident::IncidentOverviewView::Build(runtime, document);
    // The loading spinner stays over everything the map shows.
    for (Engine::Transform* child : document.GetTransform().Children())
        if (child->Owner().Name() == "LoadingSpinner")
        {
            child->SetAsLastSibling();
            break;
        }
    return keys;
}

void StandInScenes::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

void StandInScenes::Register(Engine::Runtime& runtime)
{
    for (const SceneRow& row : kScenes)
        RegisterScene(runtime, row);
#if RUVADI_DEVELOPMENT_BUILD
    for (const SceneRow& row : kDeveloperScenes)
        RegisterScene(runtime, row);
    if (!runtime.App().ContentPath.empty())
        for (const std::string_view key : UI::Screens::Sandbox::SandboxView::kPictures)
            RegisterSprite(runtime, key);
#endif
    UiSampleScene::Register(runtime);
    RegisterCharacterInfoCamera(runtime);
    RealityLooks::AddToMapScene(runtime);
    MapAvatarAudio::AddToMapScene(runtime);
    if (!runtime.App().ContentPath.empty())
        for (const std::string_view key : kSprites)
            RegisterSprite(runtime, key);
    UI::Screens::RewardOverviewView::Register(runtime);
    UI::Screens::SettingsView::Register(runtime);
    UI::Screens::PopupTemplates::Register(runtime, Economy::Vault::VaultPopupRows());
    Progression::Tutorial::TutorialTemplate::Register(runtime);
    QuestTrackerView::Register(runtime);
    RiftRescueEnvironments::Register(runtime);
    // The store's artwork map: each picture id of the store's catalogue to the content picture of that name.
    std::vector<Boot::Content::IdAssetPair::IdToAsset> storePictures;
    if (!runtime.App().ContentPath.empty())
        for (const std::string_view id : kStorePictures)
        {
            RegisterTexture(runtime, id);
            storePictures.push_back({std::string(id), Boot::Content::AssetReference{std::string(id), {}}});
        }
    runtime.Content().Register(Economy::Store::StoreManager::kIdMapAddress,
                               std::make_shared<Boot::Content::IdAssetPair>(Economy::Store::StoreManager::kIdMapAddress,
                                                                            std::move(storePictures)));
    AvatarAppContent::GiveGuids(runtime, {Economy::Store::StoreManager::kIdMapAddress});
    if (!runtime.App().ContentPath.empty())
        AvatarAppContent::GiveGuids(runtime, {kStorePictures.begin(), kStorePictures.end()});
}

} // namespace Ruvadi::App

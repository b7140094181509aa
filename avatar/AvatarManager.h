#pragma once
// The avatar system "AvatarManager2" (after "gmt_manager", "player_manager", "addressables_manager",
// "asset_loader"), installed as IAvatarManager and, in development builds, IAvatarManagerDev.
//
// The record: the avatar record of the last player profile (look and alias), held from construction on. From the
// first inventory on it is checked against the templates: ids without a part template and weapon parts leave the
// look (each occurrence found is removed once), a missing look becomes the default one (a zero weight per blend
// shape), and the repaired look is saved at once with the profile's active preset; a valid first look is announced
// (EvtAvatarDataUpdated), a repaired one only when the saved profile comes back. Every inventory receipt and update
// refreshes the ownership table (visibility, availability and cost box of each collectable template, then the
// player's owned records on top); an update whose owned count changed announces it (EvtCollectableCountUpdated).
//
// Server calls end in one callback each: a refusal and a transport failure are logged and reach onFailure. A save
// with a picture announces it (EvtAvatarRenderUpdated) and writes "portrait.png" atomically into the data folder
// before it is sent. A successful save takes the look into the record and rebuilds the own player's models.
//
// Models: CreateInstance makes an untracked model; its first load tracks it. Tracked models of a player are
// updated one after another. A model that wants baking and is ready joins the bake queue; the per-frame step bakes
// the first ready one of the queue (at most one a frame) on copies of the two materials; one that is loading waits.
//
// Start: up once a record with a look is held and the three assets (the two bake materials and the character
// shader) have loaded; an asset still missing after the load bound (10 s by default) is given up with an error
// naming it, and models then stay unbaked. Logs on "avatar2.manager". Main thread only.

#include "avatar/api/AvatarEvents.h"
#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/api/IAvatarManagerDev.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/core/Rpc.msg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Shader;
} // namespace Ruvadi::Engine

namespace Ruvadi::State
{
template <class T> class GmtList;
}

namespace Ruvadi::Avatar
{

class AvatarInstance;

class AvatarManager final : public IAvatarManager, public IAvatarManagerDev, public Core::ISystem
{
public:
    static constexpr const char* AVATAR_MANAGER_NAME = "AvatarManager2";
    static constexpr const char* AVATAR_CONFIG_VALUES_ID = "AvatarConfigValues";
    static constexpr const char* AVATAR_UI_CONFIG_ID = "AvatarUiConfig";
    static constexpr const char* ADDRESS_CONV_MATERIAL = "Mtrl_AvatarToCharacter";
    static constexpr const char* ADDRESS_GEN_TEXURE_MATERIAL = "Mtrl_GenerateTexture";
    static constexpr const char* ADDRESS_CHARACTER_SHADER = "RUVADI_PBR_Character";
    static constexpr const char* kPortraitFile = "portrait.png";
    static constexpr std::array<std::string_view, 4> kDependencies{"gmt_manager", "player_manager",
                                                                   "addressables_manager", "asset_loader"};

    static Core::LogGroup& Log();

    struct Settings
    {
        // How long the start waits for the three assets before it goes on without the missing ones.
        float AssetLoadTimeoutS = 10.0f;
    };

    // What the app's road prints; each may be empty.
    struct Observers
    {
        // The first inventory's check of the held look.
        std::function<void(bool valid)> LookChecked;
        // A save's answer: the status, or UNSET for a call that failed in transport.
        std::function<void(Protos::StatusCode status)> SaveAnswered;
        // A model was made (before its first load).
        std::function<void(AvatarInstance& instance)> Made;
        // A model was baked: the model and the number of baked objects (one per atlas).
        std::function<void(const AvatarInstance& instance, std::size_t atlases)> Baked;
    };

    // The three start-up assets. The default loads the two materials through the runtime's content and finds the
    // character shader among the runtime's shaders; tests hand in their own.
    struct Assets
    {
        std::shared_ptr<Engine::Material> ConvertMtrl;
        std::shared_ptr<Engine::Material> GenerateTexMtrl;
        std::shared_ptr<const Engine::Shader> CharacterShader;
    };
    using AssetRequest = std::function<void(std::string_view address, std::function<void(Assets)> done)>;

    AvatarManager();
    explicit AvatarManager(Settings settings, AssetRequest requestAssets = {});
    ~AvatarManager() override;
    AvatarManager(const AvatarManager&) = delete;
    AvatarManager& operator=(const AvatarManager&) = delete;

    // The boot method: installs the manager (and its developer call in development builds).
    static void Create();
    // The default asset request over the runtime in the locator.
    static void RequestFromRuntime(std::string_view address, std::function<void(Assets)> done);

    void SetObservers(Observers observers) { m_observers = std::move(observers); }

    // IAvatarManager.
    void UpdateSavedAvatarData(const PlayerAvatar& newData, const Engine::Texture2D* img, std::int32_t presetIndex,
                               Callback onSuccess, Callback onFailure) override;
    void UpdatePresetData(const Protos::PresetData& presetData, std::uint32_t presetIndex,
                          Callback onFailure = {}) override;
    void SetActivePreset(std::int32_t index, PresetCallback onSuccess, Callback onFailure = {}) override;
    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override;
    [[nodiscard]] PlayerAvatar AsVariant(const PlayerAvatar& look, const std::string& variantRef) const override;
    [[nodiscard]] std::optional<std::string> PlayerAlias() const override;
    [[nodiscard]] std::shared_ptr<IAvatarInstance>
    CreateInstance(Engine::Transform* parent, const std::string& playerId, AvatarBuildInfo buildInfo) override;
    [[nodiscard]] Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>& instance,
                                                           const PlayerAvatar& playerData,
                                                           std::optional<int> layerOverride) override;
    void InitInstanceSync(const std::shared_ptr<IAvatarInstance>& instance,
                          const std::vector<GameObjectList>& preloadedPartSets,
                          const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                          const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                          const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                          const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon,
                          std::optional<int> layerOverride) override;
    Engine::AsyncOperation UpdateAvatarInstance(const std::string& playerId, const PlayerAvatar& data) override;
    Engine::AsyncOperation UpdateInstance(const std::shared_ptr<IAvatarInstance>& instance,
                                          const PlayerAvatar& data) override;
    [[nodiscard]] const OwnershipTable* GetCollectableOwnershipData() const override;
    [[nodiscard]] const Protos::Gmt::AvatarConfigValuesProto* ConfigValues() const override;
    [[nodiscard]] const Protos::Gmt::AvatarUIConfigProto* UIConfig() const override;
    void SetAliasName(const std::string& desiredAlias, Callback onFailure = {}) override;
    [[nodiscard]] std::vector<std::shared_ptr<IAvatarInstance>>
    GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const override;

    // IAvatarManagerDev.
    void UnlockAllCollectables(UnlockResponse onResponse, std::function<void()> onFailure = {}) override;

    // ISystem.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // The per-frame bake step (registered once the system is up).
    Core::RepeatCall OptimizeStep(float deltaTime);

    // The repaired form of a look (nothing when it is valid), against the template manager in the locator; a
    // missing look gives the default one. Only meaningful once the inventory has arrived.
    [[nodiscard]] static std::optional<PlayerAvatar> RepairedLook(const PlayerAvatar* look);
    // The avatar component behind a handle this manager gave out; null when it is gone or foreign.
    [[nodiscard]] static AvatarInstance* Resolve(const std::shared_ptr<IAvatarInstance>& handle);

    [[nodiscard]] bool GotInventory() const { return m_gotGmt; }
    [[nodiscard]] std::size_t QueuedForBake() const { return m_optimizeQueue.size(); }
    [[nodiscard]] std::size_t Tracked() const { return m_instances.size(); }
    [[nodiscard]] bool IsUp() const { return m_up; }

private:
    struct TrackedModel;
    struct UpdateRun;

    void OnProfile(const Protos::PlayerProfileProto& profile);
    void OnInventoryReceived();
    void OnInventoryUpdated();
    bool Validate();
    void AnnounceRecord();
    void RefreshOwnership();
    void Track(const std::shared_ptr<IAvatarInstance>& handle, AvatarInstance& instance);
    void UpdateOptimizationStatus(AvatarInstance& instance);
    void Untrack(const AvatarInstance& instance);
    void RunUpdate(const std::shared_ptr<UpdateRun>& run);
    void RequestAssets();
    [[nodiscard]] bool HaveAssets() const;
    [[nodiscard]] std::string LocalPlayerId() const;

    Settings m_settings;
    AssetRequest m_requestAssets;
    Observers m_observers;
    bool m_didRequestAssets = false;
    float m_waitedS = 0;
    bool m_gaveUpAssets = false;
    bool m_up = false;
    bool m_stepRegistered = false;
    std::shared_ptr<Engine::Material> m_generateTexMtrl;
    std::shared_ptr<Engine::Material> m_convertMtrl;
    std::shared_ptr<const Engine::Shader> m_characterShader;
    std::unique_ptr<OwnershipTable> m_collectableOwnershipData;
    // The template lists the ownership table points into, kept while it does.
    std::vector<std::shared_ptr<const void>> m_heldTemplates;
    std::vector<std::unique_ptr<TrackedModel>> m_instances;
    std::int32_t m_ownedItemCount = 0;
    std::vector<AvatarInstance*> m_optimizeQueue;
    bool m_gotGmt = false;
    std::optional<Protos::AvatarData> m_avatarData;
    Core::ChList m_ch;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar

/*
 * Keeps the local player's avatar look and the avatar models in step with the server, the
 * inventory and the templates. Profile and inventory events fill m_avatarData and the ownership
 * table; the look is checked only once the first inventory event has come, and a repair goes out
 * through the same save call as other changes. Models are handed out as handles, are tracked after
 * their init, and are then updated one after the other and queued for baking. Startup requests the
 * assets and registers the bake step; Dispose undoes both. Reply and load callbacks test weak life
 * tokens before they touch the manager or a model.
 */
#include "avatar/AvatarManager.h"

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarOptimize.h"
#include "avatar/AvatarTemplates.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/IAliasNameGenerator.h"
#include "core/IUpdateManager.h"
#include "core/ImageHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/Blit.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/StateChannels.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Avatar
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::StatusCode;
using PartType = Protos::Gmt::AvPartProto_Type;

// The handle callers hold: the component behind it may go with its object at any time.
class InstanceHandle final : public IAvatarInstance
{
public:
    // The player id and build info are copied because callers may ask for them after the component
    // is gone. The life token is held weakly, so keeping a handle does not keep the model alive.
    explicit InstanceHandle(AvatarInstance& instance)
        : m_instance(&instance), m_life(instance.Life()), m_playerId(instance.PlayerId()),
          m_buildInfo(instance.BuildInfo())
    {
    }
    // m_instance keeps its old value after the component is destroyed, so each access goes through
    // this test. Ask again after any call that may destroy the model instead of reusing an earlier
    // result.
    [[nodiscard]] AvatarInstance* Get() const { return m_life.expired() ? nullptr : m_instance; }
    [[nodiscard]] Engine::GameObject* Mesh() const override
    {
        AvatarInstance* instance = Get();
        return instance != nullptr ? instance->Mesh() : nullptr;
    }
    [[nodiscard]] const std::string& PlayerId() const override { return m_playerId; }
    [[nodiscard]] const AvatarBuildInfo& BuildInfo() const override { return m_buildInfo; }
    // The model's own id while it lives; the handle's last known one after.
    [[nodiscard]] const std::string& Id() const override
    {
        const AvatarInstance* instance = Get();
        return instance != nullptr ? instance->Id() : m_id;
    }
    void SetId(std::string id) override
    {
        // The model gets its copy first and the string is moved into m_id afterwards; in the other
        // order the model would receive a moved-from string.
        if (AvatarInstance* instance = Get())
            instance->SetId(id);
        m_id = std::move(id);
    }
    void Dispose() override
    {
        if (AvatarInstance* instance = Get())
            instance->Dispose();
    }

private:
    // Holds what was last passed to SetId on this handle and is empty until then.
    std::string m_id;
    AvatarInstance* m_instance;
    std::weak_ptr<const void> m_life;
    std::string m_playerId;
    AvatarBuildInfo m_buildInfo;
};

// The collectables' conditions read the avatar as their subject.
class AvatarVariables final : public State::IExpressionVariableProvider
{
public:
    // Neither getter looks at the variable name: each number reads as 0 and each text as
    // "PlayerAvatar".
    [[nodiscard]] double GetDoubleValue(std::string_view /*variable*/) const override { return 0; }
    [[nodiscard]] std::string GetStringValue(std::string_view /*variable*/) const override { return "PlayerAvatar"; }
};

// An empty condition holds; one that names no condition (or cannot be evaluated) does not.
bool ConditionHolds(const State::IConditionalManager& conditions, const std::string& id)
{
    if (id.empty())
        return true;
    // The provider has no state, so one static object serves all evaluations and the pointer
    // passed on stays valid after the call.
    static const AvatarVariables s_variables;
    const auto result = conditions.Evaluate(id, &s_variables);
    return result && *result;
}

std::string_view StatusName(StatusCode status)
{
    return Protocol::EnumName(status);
}

// Sends the request; every way the call can end reaches exactly one of onReply and onFailed (the transport's text
// for the second).
template <class TResponse, class TRequest>
void Call(const TRequest& request, std::function<void(const TResponse&)> onReply,
          std::function<void(const std::string&)> onFailed)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client fails the call
    if (rpc == nullptr)
    {
        onFailed("no game RPC client");
        return;
    }
    // Both the transport's error handler and the test of the send result below need the failure
    // callback, so it moves into shared storage. The handler may run after this function has
    // returned, and its copy of the pointer keeps the callback alive until then.
    auto failed = std::make_shared<std::function<void(const std::string&)>>(std::move(onFailed));
    const auto sent =
        rpc->Send<TResponse>(request, std::move(onReply),
                             [failed](const Platform::Network::RpcException& error) { (*failed)(error.what()); });
    // A request that could not be sent is reported before Call returns, as is a missing client.
    // Callers must therefore be ready for onFailed to run inside their own call.
    if (!sent)
        (*failed)(sent.Error().Message);
}

} // namespace

// One tracked model: the handle the caller got and the component behind it.
struct AvatarManager::TrackedModel
{
    // The manager's share of the handle, the same object that the caller holds and that
    // GetAvatarInstances gives out.
    std::shared_ptr<IAvatarInstance> Handle;
    // Not owned. It stays valid while the entry exists, because Untrack removes the entry when the
    // component reports its destruction.
    AvatarInstance* Instance = nullptr;
};

// One UpdateAvatarInstance: the models of the player updated one after the other.
struct AvatarManager::UpdateRun
{
    std::string PlayerId;
    PlayerAvatar Data;
    // Index in m_instances of the next entry to look at, not a count of updated models: entries of
    // other players advance it too.
    std::size_t Next = 0;
    // The caller gets a copy of this operation; copies share one state, so completing it at the
    // end of the run reaches the caller.
    Engine::AsyncOperation Done;
    // The last failure met during the run; empty means that each update went through.
    std::string Error;
};

Core::LogGroup& AvatarManager::Log()
{
    // Created at the first call, which lets reply callbacks that capture no manager log as well.
    static Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.manager", Core::LogLevel::Error);
    return s_log;
}

AvatarManager::AvatarManager() : AvatarManager(Settings{}) {}

// Registers the system with its dependencies and opens three subscriptions: profile records,
// inventory received and inventory updated. The handlers capture a bare this, so the subscriptions
// held in m_ch must end before the object does. Without a loader passed in, assets come from
// RequestFromRuntime.
AvatarManager::AvatarManager(Settings settings, AssetRequest requestAssets)
    : m_settings(settings), m_requestAssets(requestAssets ? std::move(requestAssets) : &RequestFromRuntime)
{
    Core::SystemHelper::Register(*this, AVATAR_MANAGER_NAME);
    for (std::string_view dependency : kDependencies)
        Core::SystemHelper::AddDependency(*this, dependency);
    m_ch.Move(State::StateChannels::SubscribeRecords<Protos::PlayerProfileProto>(
        [this](const Protos::PlayerProfileProto& profile) { OnProfile(profile); }));
    m_ch.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe([this](const State::EvtInventoryReceived&)
                                                                     { OnInventoryReceived(); }));
    m_ch.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                    { OnInventoryUpdated(); }));
}

// Dispose clears the state but leaves the subscriptions alone; they end here, with the object, so
// a manager that was only shut down still receives its events.
AvatarManager::~AvatarManager()
{
    Dispose();
    m_ch.Dispose();
}

void AvatarManager::Create()
{
    auto manager = std::make_shared<AvatarManager>();
    Core::Singleton<IAvatarManager>::Set(manager);
#if RUVADI_DEVELOPMENT_BUILD
    // The same object answers to both interfaces, so development calls act on the live state and
    // not on a second manager.
    Core::Singleton<IAvatarManagerDev>::Set(manager);
#endif
}

// Answers one address with an Assets that has at most one field filled; an empty one means the
// load gave nothing. done may run before this method returns, as it does for the shader address
// and when there is no runtime.
void AvatarManager::RequestFromRuntime(std::string_view address, std::function<void(Assets)> done)
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none outside a run: nothing loads
    if (runtime == nullptr)
    {
        done({});
        return;
    }
    if (address == ADDRESS_CHARACTER_SHADER)
    {
        // The shader's program is the renderer's: the address stands for its path.
        Assets found;
        found.CharacterShader = Engine::Shader::Find(*runtime, Engine::AvatarShaders::kCharacter);
        done(std::move(found));
        return;
    }
    // The shader address has returned above, so whatever is not the conversion material is stored
    // as GenerateTexMtrl. A further material address would need a case of its own here.
    const bool conversion = address == ADDRESS_CONV_MATERIAL;
    auto load = runtime->Content().LoadAsync<Engine::Material>(address);
    load.OnCompleted(
        [conversion, done = std::move(done)](const Engine::AsyncOperationHandle<Engine::Material>& loaded)
        {
            Assets found;
            if (loaded.Result() != nullptr)
            {
                // The content keeps the original; the bake works on clones of the copy held here.
                auto material = loaded.Result()->Clone();
                (conversion ? found.ConvertMtrl : found.GenerateTexMtrl) = std::move(material);
            }
            done(std::move(found));
        });
}

// --- The record -------------------------------------------------------------------------------------------------

std::string AvatarManager::LocalPlayerId() const
{
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: no own id
    // A manager that has no player id yet gives the same empty string as a missing manager, so
    // callers see one form of an unknown id.
    return players != nullptr ? players->PlayerId().value_or("") : std::string();
}

AvatarManager::PlayerAvatar AvatarManager::AsVariant(const PlayerAvatar& look, const std::string& variantRef) const
{
    return AvatarVariantData(variantRef).ApplyTo(look);
}

std::optional<AvatarManager::PlayerAvatar> AvatarManager::GetPlayerAvatar() const
{
    // A missing record and a record without a look both come out as nullopt; Validate treats the
    // two alike and builds a default look.
    if (!m_avatarData || !m_avatarData->Avatar.HasValue())
        return std::nullopt;
    return *m_avatarData->Avatar;
}

std::optional<std::string> AvatarManager::PlayerAlias() const
{
    if (!m_avatarData)
        return std::nullopt;
    return m_avatarData->Alias;
}

// Without a look the event carries a default-built PlayerAvatar, and before login an empty player
// id, so listeners must cope with both.
void AvatarManager::AnnounceRecord()
{
    Core::StaticCh<EvtAvatarDataUpdated>::Send(
        EvtAvatarDataUpdated{LocalPlayerId(), GetPlayerAvatar().value_or(PlayerAvatar{})});
}

void AvatarManager::OnProfile(const Protos::PlayerProfileProto& profile)
{
    std::optional<Protos::AvatarData> record;
    if (profile.AvatarData.HasValue())
        record = *profile.AvatarData;
    // Avatar data equal to the held record ends here and is neither checked nor announced again.
    // When both sides are absent the test does not match and the rest runs, which is how a player
    // without a record gets to Validate and its default look.
    if (m_avatarData && record && *m_avatarData == *record)
        return;
    // The new record has to be in place before Validate runs, because Validate reads it back
    // through GetPlayerAvatar.
    m_avatarData = std::move(record);
    Log().Trace("Player profile with {0} body parts",
                m_avatarData && m_avatarData->Avatar.HasValue() ? m_avatarData->Avatar->BodyPart.size() : 0U);
    (void)Validate();
    // Before the first inventory event nothing is announced; OnInventoryReceived makes up for it.
    // The result of Validate is not used here, so the record is announced as it was received even
    // when a repair has just been started.
    if (m_gotGmt)
        AnnounceRecord();
}

void AvatarManager::OnInventoryReceived()
{
    // The old value is saved because the flag must be set before Validate, which returns true at
    // once while it is false, and the test below still has to know whether this is the first
    // event.
    const bool hadGmt = m_gotGmt;
    m_gotGmt = true;
    const bool valid = Validate();
    if (!hadGmt)
    {
        if (m_observers.LookChecked)
            m_observers.LookChecked(valid);
        // An invalid look is not announced here: Validate has started a save, and the profile
        // change it brings is announced by OnProfile.
        if (valid)
            AnnounceRecord();
    }
    // Runs for later events as well, since both the conditions and the owned items may have
    // changed since the last one.
    RefreshOwnership();
}

void AvatarManager::OnInventoryUpdated()
{
    std::int32_t count = 0;
    auto walk = Core::Singleton<State::IInventoryManager>::Require()
                    .Enumerate<Protos::Inventory::PlayerAvatarCollectableProto>();
    // A step can be an error as well as an end: step tests for the first and *step for the second.
    // A failed read therefore ends the walk, and the count covers the items read so far.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        if (!walk.Current().IsBlueprint)
            ++count;
    // The event carries the old count and the new one, so it must go out before m_ownedItemCount
    // is overwritten: with 4 held and 5 found it carries 4 and 5. Equal counts send nothing, even
    // if one item replaced another, while the ownership table is refreshed in both cases.
    if (count != m_ownedItemCount)
        Core::StaticCh<EvtCollectableCountUpdated>::Send(EvtCollectableCountUpdated{m_ownedItemCount, count});
    m_ownedItemCount = count;
    RefreshOwnership();
}

// Returns nullopt when nothing needs repair. A null look gives a default with no body parts and
// all listed blend shapes at 0; otherwise the result is a copy of the look that has lost its
// invalid parts and is unchanged in the rest.
std::optional<AvatarManager::PlayerAvatar> AvatarManager::RepairedLook(const PlayerAvatar* look)
{
    if (look == nullptr)
    {
        Log().Debug("No avatar look: creating the default one");
        PlayerAvatar fresh;
        // The upper bound is inclusive, so EYE_SHAPE_B gets a weight too. A shape added behind it
        // in the enum would get none until this bound is moved.
        for (int shape = 0; shape <= static_cast<int>(Protos::Gmt::BlendShape::EYE_SHAPE_B); ++shape)
        {
            Protos::Gmt::PlayerAvatar_BlendWeight weight;
            weight.Index = shape;
            weight.Percent = 0;
            fresh.BlendWeight.push_back(std::move(weight));
        }
        return fresh;
    }
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent: no part can be found
    std::vector<std::string> invalid;
    for (const std::string& id : look->BodyPart)
    {
        const Protos::Gmt::AvatarCollectableProto* collectable =
            gmt != nullptr ? AvatarTemplates::FindCollectable(*gmt, id) : nullptr;
        // Worn parts are those the avatar can load: a part with a slot and at least one model, and no weapon.
        const bool isPart =
            collectable != nullptr &&
            collectable->CollectableCase() == Protos::Gmt::AvatarCollectableProto::CollectableOneofCase::Part &&
            collectable->Part().Type != PartType::UNSET && !collectable->Part().U3DBodyParts.empty();
        // isPart has to be tested first: Part() may be read only when the collectable's oneof
        // really holds a part.
        const bool weapon = isPart && (collectable->Part().Type == PartType::MELEE_WEAPON ||
                                       collectable->Part().Type == PartType::RANGED_WEAPON);
        if (!isPart || weapon)
        {
            Log().Error("Invalid body part {0} - removing from player data.", id);
            invalid.push_back(id);
        }
    }
    if (invalid.empty())
        return std::nullopt;
    PlayerAvatar repaired = *look;
    // An id is listed once for each time it is worn, and each pass erases the first match. A look
    // of A, X, X, B with X invalid lists X twice and ends as A, B.
    for (const std::string& id : invalid)
    {
        const auto at = std::find(repaired.BodyPart.begin(), repaired.BodyPart.end(), id);
        if (at == repaired.BodyPart.end())
            continue;
        Log().Debug("Removing invalid part {0}.", id);
        repaired.BodyPart.erase(at);
    }
    return repaired;
}

// False means that a repair was needed and its save was started, not that it succeeded. The held
// record is not changed here; it follows with the save's reply or the next profile. Before the
// first inventory event each look counts as valid, because nothing can be judged yet.
bool AvatarManager::Validate()
{
    if (!m_gotGmt)
        return true;
    const std::optional<PlayerAvatar> held = GetPlayerAvatar();
    std::optional<PlayerAvatar> repaired = RepairedLook(held ? &*held : nullptr);
    if (!repaired)
        return true;
    Log().Debug("Found invalid data, updating");
    // Stays 0 when the inventory has no profile, and the repair is then saved for preset 0.
    std::uint32_t activePreset = 0;
    if (const auto* profile =
            Core::Singleton<State::IInventoryManager>::Require().Get<Protos::PlayerProfileProto>("true"))
        activePreset = profile->ActivePresetIndex;
    // No image is passed, so the portrait file is left as it is. The callbacks are empty, which
    // the save allows by testing them before each call.
    UpdateSavedAvatarData(*repaired, nullptr, static_cast<std::int32_t>(activePreset), {}, {});
    return false;
}

// Works in two passes: each template gets a state from its conditions and cost, then the owned
// items override it. Entries are overwritten in place and not removed. The table is created before
// the templates are looked up, so it exists, though empty, even when there are none.
void AvatarManager::RefreshOwnership()
{
    if (m_collectableOwnershipData == nullptr)
        m_collectableOwnershipData = std::make_unique<OwnershipTable>();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent: no templates to judge
    if (gmt == nullptr)
        return;
    auto& table = *m_collectableOwnershipData;
    const auto& conditions = Core::Singleton<State::IConditionalManager>::Require();
    // The table points into these envelopes: they stay while it does.
    auto envelopes = gmt->GetAllOf(Protos::Gmt::AvatarCollectableProto::kMessageInfo);
    if (envelopes == nullptr)
        return;
    // Each set of envelopes is held once. Older sets stay held as well, because an entry whose key
    // is absent from the newer templates still points into them.
    if (std::none_of(m_heldTemplates.begin(), m_heldTemplates.end(),
                     [&envelopes](const auto& held) { return held.get() == envelopes.get(); }))
        m_heldTemplates.push_back(envelopes);
    std::unordered_map<std::string, const Protos::Gmt::AvatarCollectableProto*> byKey;
    for (const auto& [id, collectable] : State::GmtList<Protos::Gmt::AvatarCollectableProto>(envelopes))
    {
        // Keys are template ids without their prefix. The item references in the second pass are
        // trimmed the same way; if the two differed, the lookup in byKey would miss.
        std::string key = State::IGmtManager::TrimPrefix<Protos::Gmt::AvatarCollectableProto>(id);
        byKey[key] = &collectable;
        // Locked stands unless a case below replaces it. Example: a part that is visible and
        // available, with a cost box of one item, becomes Available; with no cost box it becomes
        // Owned. If only the availability condition fails it stays Locked, and if the visibility
        // condition fails it is Hidden whatever the other says.
        AvatarCollectableOwnership state = AvatarCollectableOwnership::Locked;
        if (!ConditionHolds(conditions, collectable.RefCondVisibilityCond))
            state = AvatarCollectableOwnership::Hidden;
        else if (ConditionHolds(conditions, collectable.RefCondAvailabilityCond))
        {
            const auto* cost = collectable.RefCbpCostBox.empty()
                                   ? nullptr
                                   : gmt->TryGet<Protos::Gmt::CostBoxProto>(collectable.RefCbpCostBox);
            state = cost != nullptr && !cost->Items.empty() ? AvatarCollectableOwnership::Available
                                                            : AvatarCollectableOwnership::Owned;
        }
        table[key] = AvatarCollectableOwnershipData{key, state, &collectable};
    }
    auto walk = Core::Singleton<State::IInventoryManager>::Require()
                    .Enumerate<Protos::Inventory::PlayerAvatarCollectableProto>();
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& owned = walk.Current();
        // Blueprints do not count as owned, in line with the count made in OnInventoryUpdated.
        if (owned.IsBlueprint)
            continue;
        if (owned.RefAvcoId.empty())
        {
            Log().Error("Empty player collectable proto reference.");
            continue;
        }
        const std::string key = State::IGmtManager::TrimPrefix<Protos::Gmt::AvatarCollectableProto>(owned.RefAvcoId);
        const auto found = byKey.find(key);
        // An entry needs a template to point to, so an item without one is logged and left out
        // while the walk goes on.
        if (found == byKey.end())
        {
            Log().Error("GMT does not exist for avatar collectable {0}. Either delete this from the player's inventory "
                        "or add this part into Avatar Collectable GMT data.",
                        owned.RefAvcoId);
            continue;
        }
        // An item the player holds is Owned even if the first pass made it Hidden or Locked, which
        // is why this pass must come second.
        table[key] = AvatarCollectableOwnershipData{key, AvatarCollectableOwnership::Owned, found->second};
    }
}

const IAvatarManager::OwnershipTable* AvatarManager::GetCollectableOwnershipData() const
{
    // Null before the first inventory event and again after Dispose. The table belongs to the
    // manager and changes in place at each refresh, so callers should not keep references to it
    // across a Dispose.
    return m_collectableOwnershipData.get();
}

// Null has two causes: no template manager, which is silent, and a template that is not there,
// which is logged. Callers have to handle null in both cases.
const Protos::Gmt::AvatarConfigValuesProto* AvatarManager::ConfigValues() const
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent: nothing to hand out
    if (gmt == nullptr)
        return nullptr;
    const auto* found = gmt->TryGet<Protos::Gmt::AvatarConfigValuesProto>(AVATAR_CONFIG_VALUES_ID);
    if (found == nullptr)
        Log().Error("No avatar configuration template {0}", AVATAR_CONFIG_VALUES_ID);
    return found;
}

// Follows the same rule as ConfigValues: null without a log entry when there is no template
// manager, null with an error when the template is missing.
const Protos::Gmt::AvatarUIConfigProto* AvatarManager::UIConfig() const
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent: nothing to hand out
    if (gmt == nullptr)
        return nullptr;
    const auto* found = gmt->TryGet<Protos::Gmt::AvatarUIConfigProto>(AVATAR_UI_CONFIG_ID);
    if (found == nullptr)
        Log().Error("No avatar UI configuration template {0}", AVATAR_UI_CONFIG_ID);
    return found;
}

// --- Server calls -----------------------------------------------------------------------------------------------

void AvatarManager::UpdateSavedAvatarData(const PlayerAvatar& newData, const Engine::Texture2D* img,
                                          std::int32_t presetIndex, Callback onSuccess, Callback onFailure)
{
    // The new look is only sent at first. m_avatarData and the tracked models keep the old one
    // until a reply with SUCCESS arrives, so a refused or failed save needs no rollback.
    Rpc::UpdatePlayerAvatarRequestProto request;
    request.NewPlayerAvatar = newData;
    // A negative index is raised to 0 before the cast; without that, -1 would become 4294967295 as
    // an unsigned value.
    request.ForPresetIndex = static_cast<std::uint32_t>(std::max(presetIndex, 0));
    if (img != nullptr)
    {
        // Listeners get the render before it is written to disk and before the server has
        // answered. The event carries the caller's own pointer, so the texture must stay alive
        // while it is handled.
        Core::StaticCh<EvtAvatarRenderUpdated>::Send(EvtAvatarRenderUpdated{img});
        const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no data folder to write to
        if (runtime == nullptr || runtime->App().PersistentDataPath.empty())
            Log().Error("No data folder: {0} not written", kPortraitFile);
        else
        {
            // The bytes the save hands back also go into the request. If there is no data folder
            // or the write fails, the look is still sent, just without an image.
            auto written = Core::ImageHelper::SaveToPath(*img, runtime->App().PersistentDataPath, kPortraitFile);
            if (written)
                request.Image = std::string(written->begin(), written->end());
            else
                Log().Error("{0} not written: {1}", kPortraitFile, written.Error().Message);
        }
    }
    // A reply may arrive after the manager is destroyed, and the callbacks capture a bare this, so
    // each tests this token before it does anything else. The other server calls below follow the
    // same pattern.
    const std::weak_ptr<int> life = m_life;
    // The caller's reference may be gone when the reply comes, so the look is copied. Sharing the
    // copy keeps copies of the callback cheap.
    auto sentLook = std::make_shared<PlayerAvatar>(newData);
    Call<Rpc::UpdatePlayerAvatarResponseProto>(
        request,
        [this, life, sentLook, onSuccess, onFailure](const Rpc::UpdatePlayerAvatarResponseProto& reply)
        {
            if (life.expired())
                return;
            if (m_observers.SaveAnswered)
                m_observers.SaveAnswered(reply.Status);
            if (reply.Status != StatusCode::SUCCESS)
            {
                Log().Error("An error occurred while trying to complete an UpdatePlayerAvatar call - {0}.",
                            StatusName(reply.Status));
                if (onFailure)
                    onFailure();
                return;
            }
            Log().Debug("Sending EvtPlayerAvatarUpdated (via UpdatePlayerAvatar)");
            // Normally the reply's delta has brought the profile already; without a record the look starts one.
            if (!m_avatarData)
                m_avatarData.emplace();
            m_avatarData->Avatar = *sentLook;
            const std::string self = LocalPlayerId();
            // An update run is started only if a model of the local player is tracked. Its
            // operation is not waited for, so onSuccess says that the save went through, not that
            // the models wear the new look.
            if (std::any_of(m_instances.begin(), m_instances.end(),
                            [&self](const auto& tracked) { return tracked->Handle->PlayerId() == self; }))
                (void)UpdateAvatarInstance(self, *sentLook);
            if (onSuccess)
                onSuccess();
        },
        [this, life, onFailure](const std::string& error)
        {
            if (life.expired())
                return;
            Log().Error("An UpdatePlayerAvatar call failed: {0}", error);
            // A failed call has no reply status, so observers are told STATUS_CODE_UNSET and see
            // an outcome for a lost call as well.
            if (m_observers.SaveAnswered)
                m_observers.SaveAnswered(StatusCode::STATUS_CODE_UNSET);
            if (onFailure)
                onFailure();
        });
}

// Success is silent: there is no success callback, and the held record is not touched. The caller
// hears back only when the server refuses or the call fails.
void AvatarManager::UpdatePresetData(const Protos::PresetData& presetData, std::uint32_t presetIndex,
                                     Callback onFailure)
{
    Log().Trace("Updating preset data at index {0} with {1} parts", presetIndex, presetData.BodyPart.size());
    Rpc::UpdatePlayerAvatarPresetRequestProto request;
    request.PresetIndex = presetIndex;
    request.PresetData = presetData;
    const std::weak_ptr<int> life = m_life;
    Call<Rpc::UpdatePlayerAvatarPresetResponseProto>(
        request,
        [life, presetIndex, onFailure](const Rpc::UpdatePlayerAvatarPresetResponseProto& reply)
        {
            if (life.expired() || reply.Status == StatusCode::SUCCESS)
                return;
            Log().Error("Could not update preset data at index {0}", presetIndex);
            if (onFailure)
                onFailure();
        },
        [life, presetIndex, onFailure](const std::string& error)
        {
            if (life.expired())
                return;
            Log().Error("Could not update preset data at index {0}: {1}", presetIndex, error);
            if (onFailure)
                onFailure();
        });
}

void AvatarManager::SetActivePreset(std::int32_t index, PresetCallback onSuccess, Callback onFailure)
{
    Log().Trace("Set Preset Index {0}", index);
    // Refused before anything is sent, because the cast below would turn a negative index into a
    // very large one. UpdateSavedAvatarData treats the same input differently and clamps it to 0.
    if (index < 0)
    {
        Log().Error("Could not set active preset - index {0}", index);
        if (onFailure)
            onFailure();
        return;
    }
    Rpc::SetPlayerAvatarPresetIndexRequestProto request;
    request.PresetIndex = static_cast<std::uint32_t>(index);
    const std::weak_ptr<int> life = m_life;
    Call<Rpc::SetPlayerAvatarPresetIndexResponseProto>(
        request,
        [life, onSuccess, onFailure](const Rpc::SetPlayerAvatarPresetIndexResponseProto& reply)
        {
            if (life.expired())
                return;
            if (reply.Status == StatusCode::SUCCESS)
            {
                // The preset handed on is the one from the server's reply. This method does not
                // change m_avatarData; the record follows with a profile.
                if (onSuccess)
                    onSuccess(*reply.PresetData);
                return;
            }
            Log().Error("Could not set active preset - Response: {0}", StatusName(reply.Status));
            if (onFailure)
                onFailure();
        },
        [life, onFailure](const std::string& error)
        {
            if (life.expired())
                return;
            Log().Error("Could not set active preset: {0}", error);
            if (onFailure)
                onFailure();
        });
}

void AvatarManager::SetAliasName(const std::string& desiredAlias, Callback onFailure)
{
    // The held alias is not changed by this method either: PlayerAlias gives the old name until a
    // profile with the new one arrives.
    Rpc::SetAvatarAliasRequestProto request;
    request.DesiredAlias = desiredAlias;
    const std::weak_ptr<int> life = m_life;
    Call<Rpc::SetAvatarAliasResponseProto>(
        request,
        [life, desiredAlias, onFailure](const Rpc::SetAvatarAliasResponseProto& reply)
        {
            if (life.expired())
                return;
            // Every answer is announced, a plain ERR too: the panels and prompts that wait for the answer would
            // otherwise wait for ever.
            Core::StaticCh<EvtAliasNameSubmitted>::Send(EvtAliasNameSubmitted{desiredAlias, reply.Status});
            // ERR alone runs onFailure. Any other refusal reaches the interface through the status
            // in the event just sent.
            if (reply.Status == StatusCode::ERR)
            {
                Log().Error("Failed to set the avatar alias name.");
                if (onFailure)
                    onFailure();
            }
        },
        [life, onFailure](const std::string& error)
        {
            if (life.expired())
                return;
            Log().Error("Failed to set the avatar alias name: {0}", error);
            if (onFailure)
                onFailure();
        });
}

// In development builds onResponse gets the reply whatever its status, so the receiver has to read
// the status itself. In other builds nothing is sent and onFailure runs before the method returns.
void AvatarManager::UnlockAllCollectables(UnlockResponse onResponse, std::function<void()> onFailure)
{
#if RUVADI_DEVELOPMENT_BUILD
    const std::weak_ptr<int> life = m_life;
    Call<Rpc::DevUnlockAllCollectablesResponseProto>(
        Rpc::DevUnlockAllCollectablesRequestProto{},
        [life, onResponse](const Rpc::DevUnlockAllCollectablesResponseProto& reply)
        {
            if (!life.expired() && onResponse)
                onResponse(reply);
        },
        [life, onFailure](const std::string& error)
        {
            if (life.expired())
                return;
            Log().Error("Unlocking all collectables failed: {0}", error);
            if (onFailure)
                onFailure();
        });
#else
    static_cast<void>(onResponse);
    Log().Error("Unlocking all collectables is a development call");
    if (onFailure)
        onFailure();
#endif
}

// --- Models -----------------------------------------------------------------------------------------------------

AvatarInstance* AvatarManager::Resolve(const std::shared_ptr<IAvatarInstance>& handle)
{
    // A null handle and a handle of another implementation both give a null cast, and a handle
    // whose model is gone gives null from Get. Callers thus need one null test for all three
    // cases.
    const auto* ours = dynamic_cast<const InstanceHandle*>(handle.get());
    return ours != nullptr ? ours->Get() : nullptr;
}

// The new model is not tracked yet. UpdateAvatarInstance, GetAvatarInstances and the bake queue
// learn of it when one of the two init methods calls Track.
std::shared_ptr<IAvatarInstance> AvatarManager::CreateInstance(Engine::Transform* parent, const std::string& playerId,
                                                               AvatarBuildInfo buildInfo)
{
    AvatarInstance* instance = AvatarInstance::NewInstance(parent, playerId, std::move(buildInfo));
    if (instance == nullptr)
        return nullptr;
    if (m_observers.Made)
        m_observers.Made(*instance);
    return std::make_shared<InstanceHandle>(*instance);
}

Engine::AsyncOperation AvatarManager::InitInstanceAsync(const std::shared_ptr<IAvatarInstance>& instance,
                                                        const PlayerAvatar& playerData,
                                                        std::optional<int> layerOverride)
{
    Engine::AsyncOperation done;
    AvatarInstance* avatar = Resolve(instance);
    if (avatar == nullptr)
    {
        done.Complete(nullptr, "the avatar model is gone");
        return done;
    }
    const std::weak_ptr<int> life = m_life;
    // Either the manager or the model may end while the parts load, so both lives are watched.
    // avatar is a bare pointer and may be used in the callback only after both tests.
    const std::weak_ptr<const void> alive = avatar->Life();
    const std::string layer =
        layerOverride ? std::string(Engine::LayerMask::LayerToName(*layerOverride)) : std::string();
    avatar->InitAsync(playerData, layer)
        .OnCompleted(
            [this, life, alive, avatar, instance, done](const Engine::AsyncOperation& loaded)
            {
                if (life.expired() || alive.expired())
                {
                    // The load's own error is passed on if there is one; otherwise a general text
                    // takes its place, so the caller does not take a vanished model for a success.
                    done.Complete(nullptr, loaded.Error().empty() ? "the avatar model is gone" : loaded.Error());
                    return;
                }
                if (loaded.Status() != Engine::AsyncOperationStatus::Succeeded)
                {
                    done.Complete(nullptr, loaded.Error());
                    return;
                }
                // Tracking comes before completion, so code that waits for the operation already
                // finds the model in GetAvatarInstances.
                Track(instance, *avatar);
                done.Complete(nullptr);
            });
    return done;
}

void AvatarManager::InitInstanceSync(const std::shared_ptr<IAvatarInstance>& instance,
                                     const std::vector<GameObjectList>& preloadedPartSets,
                                     const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                                     const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                                     const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                                     const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon,
                                     std::optional<int> layerOverride)
{
    AvatarInstance* avatar = Resolve(instance);
    // There is no operation to carry an error here, so the log entry is the only sign that nothing
    // was built.
    if (avatar == nullptr)
    {
        Log().Error("InitInstanceSync: the avatar model is gone");
        return;
    }
    const std::string layer =
        layerOverride ? std::string(Engine::LayerMask::LayerToName(*layerOverride)) : std::string();
    avatar->InitSync(&preloadedPartSets, blendWeights, materialColors, collectableColors, meleeWeapon, rangedWeapon,
                     layer);
    // Must follow InitSync, because Track asks the model whether it is ready to be baked and
    // queues it according to the answer.
    Track(instance, *avatar);
}

void AvatarManager::Track(const std::shared_ptr<IAvatarInstance>& handle, AvatarInstance& instance)
{
    UpdateOptimizationStatus(instance);
    // A model that is initialized again keeps its one entry. With a second entry, an update run
    // would dress it twice and GetAvatarInstances would list it twice.
    const bool known = std::any_of(m_instances.begin(), m_instances.end(),
                                   [&instance](const auto& tracked) { return tracked->Instance == &instance; });
    if (!known)
        m_instances.push_back(std::make_unique<TrackedModel>(TrackedModel{handle, &instance}));
    const std::weak_ptr<int> life = m_life;
    // The component reports its own destruction, and this is what removes its bare pointers from
    // m_instances and m_optimizeQueue. The token covers a model that outlives the manager.
    instance.OnDestroyed = [this, life](AvatarInstance& gone)
    {
        if (!life.expired())
            Untrack(gone);
    };
}

void AvatarManager::Untrack(const AvatarInstance& instance)
{
    // Both lists hold the same pointer, so both must drop it. It is compared by address and not
    // read through, which lets this run while the component is being destroyed. Handles held by
    // callers live on and resolve to null once the life token has expired.
    std::erase(m_optimizeQueue, &instance);
    std::erase_if(m_instances, [&instance](const auto& tracked) { return tracked->Instance == &instance; });
}

void AvatarManager::UpdateOptimizationStatus(AvatarInstance& instance)
{
    // The queue holds a model at most once. A ready model is added if it is not there yet, and a
    // queued one that is no longer ready, or not meant to be baked, is taken out, so repeated
    // calls with an unchanged model change nothing.
    const bool queued = std::find(m_optimizeQueue.begin(), m_optimizeQueue.end(), &instance) != m_optimizeQueue.end();
    if (instance.IsReadyToBeOptimized() && instance.BuildInfo().Optimize)
    {
        if (!queued)
            m_optimizeQueue.push_back(&instance);
    }
    else if (queued)
        std::erase(m_optimizeQueue, &instance);
}

Engine::AsyncOperation AvatarManager::UpdateAvatarInstance(const std::string& playerId, const PlayerAvatar& data)
{
    // The run is shared with the completion callbacks, which keep it alive between steps. If the
    // player has no tracked model, the returned operation is already complete and has no error.
    auto run = std::make_shared<UpdateRun>();
    run->PlayerId = playerId;
    run->Data = data;
    RunUpdate(run);
    return run->Done;
}

Engine::AsyncOperation AvatarManager::UpdateInstance(const std::shared_ptr<IAvatarInstance>& instance,
                                                     const PlayerAvatar& data)
{
    Engine::AsyncOperation done;
    AvatarInstance* avatar = Resolve(instance);
    if (avatar == nullptr)
    {
        done.Complete(nullptr, "the avatar model is gone");
        return done;
    }
    const std::weak_ptr<int> life = m_life;
    const std::weak_ptr<const void> alive = avatar->Life();
    avatar->UpdateAvatar(data).OnCompleted(
        [this, life, alive, avatar, done](const Engine::AsyncOperation& updated)
        {
            if (life.expired())
            {
                done.Complete(nullptr, "the avatar system is gone");
                return;
            }
            // The queue is brought up to date even when the update reported an error, since the
            // model's readiness may have changed anyway. The error text, empty on success, is
            // passed to the caller as it is.
            if (!alive.expired())
                UpdateOptimizationStatus(*avatar);
            done.Complete(nullptr, updated.Error());
        });
    return done;
}

// Starts one update and lets its completion call this method again. With models of players P, Q, P
// and a run for P, the first call updates entry 0, its completion skips entry 1 and updates entry
// 2, and the completion of that finds no entry left and completes Done.
void AvatarManager::RunUpdate(const std::shared_ptr<UpdateRun>& run)
{
    // The list is read afresh at each step: models come and go while one updates.
    while (run->Next < m_instances.size())
    {
        AvatarInstance* instance = m_instances[run->Next]->Instance;
        // Advanced before the update starts: the completion calls RunUpdate again, possibly before
        // OnCompleted returns, and must find the next entry and not this one.
        ++run->Next;
        if (instance->PlayerId() != run->PlayerId)
            continue;
        const std::weak_ptr<int> life = m_life;
        const std::weak_ptr<const void> alive = instance->Life();
        instance->UpdateAvatar(run->Data).OnCompleted(
            [this, life, alive, instance, run](const Engine::AsyncOperation& updated)
            {
                if (life.expired())
                {
                    run->Done.Complete(nullptr, "the avatar system is gone");
                    return;
                }
                // A failure does not stop the run. The remaining models are still updated, and a
                // later error replaces an earlier one.
                if (!updated.Error().empty())
                    run->Error = updated.Error();
                if (!alive.expired())
                    UpdateOptimizationStatus(*instance);
                RunUpdate(run);
            });
        // The completion above carries on with the list. Looping on here would start the next
        // model while this one is still updating.
        return;
    }
    run->Done.Complete(nullptr, run->Error);
}

std::vector<std::shared_ptr<IAvatarInstance>> AvatarManager::GetAvatarInstances(const std::string& playerId,
                                                                                State::FeatureState feature) const
{
    std::vector<std::shared_ptr<IAvatarInstance>> found;
    for (const auto& tracked : m_instances)
    {
        // The feature is a bit mask and one shared bit is enough: a model with mask 6 is found by
        // a query of 2 but not by a query of 1. A query of 0 finds nothing.
        const auto& info = tracked->Instance->BuildInfo();
        if (tracked->Instance->PlayerId() == playerId &&
            (static_cast<std::int32_t>(info.Feature) & static_cast<std::int32_t>(feature)) != 0)
            found.push_back(tracked->Handle);
    }
    return found;
}

// --- Start, bake step and stop ----------------------------------------------------------------------------------

void AvatarManager::RequestAssets()
{
    // Set before the requests go out, so Startup asks once per start. Dispose clears it, and a
    // later start asks again.
    m_didRequestAssets = true;
    const std::weak_ptr<int> life = m_life;
    for (const char* address : {ADDRESS_CONV_MATERIAL, ADDRESS_GEN_TEXURE_MATERIAL, ADDRESS_CHARACTER_SHADER})
        m_requestAssets(address,
                        [this, life](Assets loaded)
                        {
                            if (life.expired())
                                return;
                            // Each answer fills only the fields it carries, so the three may come
                            // in any order and an empty one erases nothing. An answer that arrives
                            // after Startup gave up waiting is still stored.
                            if (loaded.ConvertMtrl)
                                m_convertMtrl = std::move(loaded.ConvertMtrl);
                            if (loaded.GenerateTexMtrl)
                                m_generateTexMtrl = std::move(loaded.GenerateTexMtrl);
                            if (loaded.CharacterShader)
                                m_characterShader = std::move(loaded.CharacterShader);
                        });
}

bool AvatarManager::HaveAssets() const
{
    return m_convertMtrl != nullptr && m_generateTexMtrl != nullptr && m_characterShader != nullptr;
}

Core::RepeatCall AvatarManager::Startup(float deltaTime)
{
    // The first call starts the clock and the requests, and its own deltaTime is not counted.
    if (!m_didRequestAssets)
    {
        m_waitedS = 0;
        RequestAssets();
        if (auto* names = Core::Singleton<IAliasNameGenerator>::Get()) // absent in runs without alias names
            names->Init();
    }
    else
        m_waitedS += deltaTime;
    // Example: with a limit of 2 s and a call each 0.5 s, the waited time reads 0, 0.5, 1, 1.5 and
    // 2, so the fifth call gives up. m_gaveUpAssets makes sure that the error is logged once and
    // not at each later call.
    if (!HaveAssets() && !m_gaveUpAssets && m_waitedS >= m_settings.AssetLoadTimeoutS)
    {
        m_gaveUpAssets = true;
        std::string missing;
        const auto name = [&missing](bool absent, const char* address)
        {
            if (!absent)
                return;
            if (!missing.empty())
                missing += ", ";
            missing += address;
        };
        name(m_convertMtrl == nullptr, ADDRESS_CONV_MATERIAL);
        name(m_generateTexMtrl == nullptr, ADDRESS_GEN_TEXURE_MATERIAL);
        name(m_characterShader == nullptr, ADDRESS_CHARACTER_SHADER);
        Log().Error("Avatar assets not loaded after {0} s: {1}; avatars stay unbaked", m_settings.AssetLoadTimeoutS,
                    missing);
    }
    // Giving up replaces only the wait for assets. The look is still required and has no time
    // limit, so the start goes on repeating until a record with a look is there.
    if (!GetPlayerAvatar() || (!HaveAssets() && !m_gaveUpAssets))
        return Core::RepeatCall::Again;
    if (!m_stepRegistered)
    {
        // The step is registered even when the assets are missing. It tests HaveAssets itself at
        // each call, so assets that arrive late still set the baking going.
        Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&AvatarManager::OptimizeStep>(*this));
        m_stepRegistered = true;
    }
    m_up = true;
    return Core::RepeatCall::Done;
}

// Bakes at most one model per call, which spreads the work of a full queue over several calls. It
// returns Again in each case and ends only when BeforeShutdown removes it.
Core::RepeatCall AvatarManager::OptimizeStep(float /*deltaTime*/)
{
    if (m_optimizeQueue.empty() || !HaveAssets())
        return Core::RepeatCall::Again;
    // Takes the first ready model and not simply the front one, so a model that is not ready keeps
    // its place without holding up those behind it.
    const auto ready = std::find_if(m_optimizeQueue.begin(), m_optimizeQueue.end(),
                                    [](const AvatarInstance* instance) { return instance->IsReadyToBeOptimized(); });
    if (ready == m_optimizeQueue.end())
        return Core::RepeatCall::Again;
    AvatarInstance* instance = *ready;
    // The model may end during the bake, so after it the pointer is read only while this token
    // still holds.
    const std::weak_ptr<const void> alive = instance->Life();
    try
    {
        // A model that wears nothing bakeable (only its base body) keeps its parts as they are.
        if (instance->CreateOptimizationJob(nullptr, nullptr, nullptr).Renderers.empty())
        {
            // Leaves the queue without being baked. A later update of the model can queue it again
            // through UpdateOptimizationStatus.
            std::erase(m_optimizeQueue, instance);
            return Core::RepeatCall::Again;
        }
        AvatarOptimize::OptimizeAvatar(m_convertMtrl->Clone(), m_generateTexMtrl->Clone(), m_characterShader,
                                       *instance);
        if (!alive.expired() && m_observers.Baked)
            m_observers.Baked(*instance, instance->OptimizedObjects().size());
    }
    catch (const std::exception& error)
    {
        Log().Error("Optimization for {0} failed {1})",
                    alive.expired() ? std::string("a gone avatar") : instance->ToString(), error.what());
    }
    // Reached after a bake and after an exception alike, so a model whose bake threw is not tried
    // again at each step. The erase compares addresses only and works for a model that is already
    // gone.
    std::erase(m_optimizeQueue, instance);
    return Core::RepeatCall::Again;
}

// The registered step refers to this object, so it has to be removed before the manager ends.
// Remove takes the same method and object that Startup added, and the flag lets this be called
// again, or without a start, with no effect.
void AvatarManager::BeforeShutdown()
{
    if (m_stepRegistered)
        Core::Singleton<Core::IUpdateManager>::Require().Remove(
            Core::UpdateFunc::Of<&AvatarManager::OptimizeStep>(*this));
    m_stepRegistered = false;
}

Core::RepeatCall AvatarManager::Shutdown(float /*deltaTime*/)
{
    Log().Trace("Shutdown");
    Dispose();
    return Core::RepeatCall::Done;
}

// Runs from Shutdown and once more from the destructor; the second pass finds the step removed and
// the lists empty.
void AvatarManager::Dispose()
{
    BeforeShutdown();
    // The models may live on, so their callback into the manager is cut before the list is
    // dropped. The Resolve test comes first because the bare pointer of a model that is gone must
    // not be read.
    for (const auto& tracked : m_instances)
        if (Resolve(tracked->Handle) != nullptr)
            tracked->Instance->OnDestroyed = nullptr;
    m_avatarData.reset();
    // With these flags cleared, the next Startup requests the assets anew and the next inventory
    // event counts as the first one again, with its check and announcement.
    m_gotGmt = false;
    m_didRequestAssets = false;
    m_gaveUpAssets = false;
    m_up = false;
    m_convertMtrl.reset();
    m_generateTexMtrl.reset();
    m_characterShader.reset();
    // The table goes before the envelopes its entries point into.
    m_collectableOwnershipData.reset();
    m_heldTemplates.clear();
    // Drops the manager's shares of the handles and does not dispose the models: a caller's handle
    // still reaches its model afterwards.
    m_instances.clear();
    m_optimizeQueue.clear();
}

} // namespace Ruvadi::Avatar

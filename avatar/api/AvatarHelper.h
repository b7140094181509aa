#pragma once
// The rules by which an avatar look (PlayerAvatar) is edited and queried: the part template of a collectable and its
// checks, putting a part on a look with its conflicts resolved, the placeholder parts ("Empty" in the id) that
// stand for wearing nothing of a type and the remove assets (first address ending with "Blank") that take a type
// off, which collectables a look wears, queries over the player's collectables with ownership filters, player
// variants, random looks, and the one object template the map uses for avatars. Collectable ids are short ids: the
// template id without "AVCO" and "_". Lookups log on "Helpers.Avatar" and give null or false; nothing throws for
// bad content. The static operations reach the template manager, inventory, player and avatar systems through the
// service locator (ruvadi_avatar defines them); the map avatar template's state lives in the instance installed at
// boot under IAvatarHelper (header-only, for the map's avatar systems). Main thread only.
//
//     PlayerAvatar look = avatars.GetPlayerAvatar();
//     AvatarHelper::ApplyPartToAvatar("VexaJacket", conflicts, look, [&] { avatars.UpdateSavedAvatarData(...); });
//
//     auto& helper = Singleton<IAvatarHelper>::Require();
//     if (helper.GetMapAvatarTemplate() == nullptr)
//         helper.LoadMapAvatar([this] { Spawn(); });

#include "avatar/api/AvatarCollectableOwnership.h"
#include "avatar/api/IAvatarHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "state/api/FeatureState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar
{

class AvatarVariantData;

class AvatarHelper final : public IAvatarHelper
{
public:
    using Action = std::function<void()>;
    using PartType = Protos::Gmt::AvPartProto_Type;
    using ColorCategory = Protos::Gmt::AvColorProto_Category;
    using OwnershipQuery = std::function<bool(const AvatarCollectableOwnershipData&)>;
    using CollectableQuery = std::function<bool(const Protos::Gmt::AvatarCollectableProto&)>;
    // (short id, template) pairs of the listings; the template points into the template manager's set.
    using PartEntry = std::pair<std::string, const Protos::Gmt::AvPartProto*>;
    using ColorEntry = std::pair<std::string, const Protos::Gmt::AvColorProto*>;

    static constexpr const char* kMapAvatarAddress = "MapAvatarEntity";
    static constexpr std::string_view kCollectablePrefix = "AVCO";
    static constexpr std::string_view kNullVariantRef = "-- null --";

    // --- Ids
    //
    // A collectable has two ids: the short one the listings give ("FieldVest") and its template id ("AVCO_FieldVest"),
    // which is what a look stores and the server and the avatar models read. Every operation here takes either form;
    // what is written into a look is the template id, and ids are compared by what they name.

    // The id without its leading "AVCO_", when it has one.
    [[nodiscard]] static std::string_view ShortIdOf(std::string_view id);
    // The template id of a collectable given by either form; an empty id stays empty.
    [[nodiscard]] static std::string LookId(std::string_view id);

    // --- Lookups

    // The avatar collectable "AVCO_" + id (a template id is taken as it is), or null (logged).
    [[nodiscard]] static const Protos::Gmt::AvatarCollectableProto* GetCollectable(std::string_view id);
    // The collectable's part when it passes IsValidPartProto; null otherwise.
    [[nodiscard]] static const Protos::Gmt::AvPartProto* GetPart(std::string_view id);
    [[nodiscard]] static bool IsValidPartProto(std::string_view protoKey, const Protos::Gmt::AvPartProto* partProto);
    // The part's first address is not blank and ends with "Blank".
    [[nodiscard]] static bool IsRemoveAsset(const Protos::Gmt::AvPartProto* partProto);
    // The player's placeholder collectable of the type (an owned record whose id contains "Empty"); none without one.
    [[nodiscard]] static std::optional<std::string> GetRemoveProtoId(PartType type);

    // --- Editing a look

    // Appends the id (setActive) or removes its first occurrence, then runs the callback when given.
    static void SetPartOnAvatar(const std::string& partId, bool setActive, Protos::Gmt::PlayerAvatar& avatar,
                                const Action& partSetCallback);
    // Puts the part on with the conflict rule: parts of its type go, each conflicting part is replaced by the
    // player's placeholder of its type where one exists and shows something; a remove asset only takes parts off
    // (no callback). An unknown part changes nothing.
    static void ApplyPartToAvatar(const std::string& partId, const std::vector<std::string>& conflictingPartsToUnapply,
                                  Protos::Gmt::PlayerAvatar& playerAvatar, const Action& partSetCallback);
    // Fills conflictingParts (emptied first, after the load) with the part sets of the local player's first avatar
    // instance of the feature that the part's models would clash with. Succeeds when the query ran; fails (logged)
    // without an instance, when the part's models cannot be loaded or the load throws.
    [[nodiscard]] static Engine::AsyncOperation
    GetConflictingPartsNonAlloc(const std::string& partId, std::shared_ptr<std::vector<std::string>> conflictingParts,
                                State::FeatureState avatarInFeature);

    // --- What a look wears

    [[nodiscard]] static bool IsAvatarPartEquippedNoEmptyCheck(const Protos::Gmt::PlayerAvatar& playerAvatar,
                                                               std::string_view id);
    // A part, a colour or a weapon of the look; a placeholder when the look wears nothing of its type.
    [[nodiscard]] static bool IsAvatarCollectableEquipped(const Protos::Gmt::PlayerAvatar* playerAvatar,
                                                          std::string_view id);
    [[nodiscard]] static bool IsTypeEquipped(const Protos::Gmt::PlayerAvatar& playerAvatar, PartType type);

    // --- Queries over the player's collectables

    // Empties the list, then keeps the ownership table's entries that the query accepts and whose ownership has no
    // flag outside anyOfTheseOwnerships, sorted by the template's sort order.
    static void CollectableQueryNonAlloc(std::vector<AvatarCollectableOwnershipData>& returnList,
                                         const OwnershipQuery& collectableQueryFunc,
                                         AvatarCollectableOwnership anyOfTheseOwnerships);
    [[nodiscard]] static OwnershipQuery QueryForPart(std::vector<PartType> types);
    [[nodiscard]] static OwnershipQuery QueryForColorsOfPart(std::string forPartId);
    [[nodiscard]] static OwnershipQuery QueryForColorInCategory(ColorCategory category);
    [[nodiscard]] static CollectableQuery IsPartOfTypeFunc(PartType type);
    // A check that refills returnList with the owned parts of the types and answers whether every type has one.
    [[nodiscard]] static std::function<bool()>
    PlayerOwnsPartFromEachType(std::shared_ptr<std::vector<AvatarCollectableOwnershipData>> returnList,
                               std::vector<PartType> types);

    // --- Variants and random looks

    // Replaces or adds the variant's parts by type; an empty or "-- null --" reference changes nothing.
    static void SetAsVariant(Protos::Gmt::PlayerAvatar& playerAvatar, const AvatarVariantData& variantData);
    // A look drawn from the avatar collectable templates: one part per type below HAND, 15 blend weights, one colour
    // per category. The same seed text gives the same look.
    [[nodiscard]] static Protos::Gmt::PlayerAvatar RandomizeAvatar(std::string_view randomSeed);
    // The avatar collectable templates' parts of a type (colours of a category), in template id order.
    [[nodiscard]] static std::vector<PartEntry> GetParts(PartType type);
    [[nodiscard]] static std::vector<ColorEntry> GetColors(ColorCategory category);

    // --- The map avatar template

    AvatarHelper() = default;
    AvatarHelper(const AvatarHelper&) = delete;
    AvatarHelper& operator=(const AvatarHelper&) = delete;
    ~AvatarHelper() override { ReleaseMapAvatarAsset(); }

    // Loads "MapAvatarEntity" when it is not loaded.
    void LoadMapAvatar(Action onAssetLoadingFinished) override
    {
        if (GetMapAvatarTemplate() != nullptr)
        {
            if (onAssetLoadingFinished)
                onAssetLoadingFinished();
            return;
        }
        if (onAssetLoadingFinished)
            m_waiting.push_back(std::move(onAssetLoadingFinished));
        if (m_isLoadingMapAvatarTemplate)
            return;
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none outside a run: nothing can load
        if (runtime == nullptr)
        {
            Log().Fatal("Could not load map avatar prefab: no content system");
            m_waiting.clear();
            return;
        }
        m_isLoadingMapAvatarTemplate = true;
        const auto load = runtime->Content().LoadAsync<Engine::ObjectTemplate>(kMapAvatarAddress);
        m_load = load;
        load.OnCompleted(
            [this, life = std::weak_ptr<int>(m_life)](const Engine::AsyncOperationHandle<Engine::ObjectTemplate>& done)
            {
                if (life.expired())
                    return;
                m_isLoadingMapAvatarTemplate = false;
                auto waiting = std::move(m_waiting);
                m_waiting.clear();
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                {
                    Log().Fatal("Could not load map avatar prefab: {0}", done.Error());
                    m_load.reset();
                    return;
                }
                for (auto& callback : waiting)
                    callback();
            });
    }

    [[nodiscard]] const Engine::ObjectTemplate* GetMapAvatarTemplate() const override
    {
        return !m_isLoadingMapAvatarTemplate && m_load ? m_load->Result() : nullptr;
    }
    [[nodiscard]] bool IsLoadingMapAvatarTemplate() const { return m_isLoadingMapAvatarTemplate; }

    void ReleaseMapAvatarAsset() override
    {
        if (m_load)
            m_load->Release();
        m_load.reset();
        m_waiting.clear();
        m_isLoadingMapAvatarTemplate = false;
    }

    static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("Helpers.Avatar", Core::LogLevel::Error);
        return s_log;
    }

private:
    bool m_isLoadingMapAvatarTemplate = false;
    std::optional<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> m_load;
    std::vector<Action> m_waiting;
    // A load that completes after the helper is gone finds this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar

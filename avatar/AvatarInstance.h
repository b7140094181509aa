#pragma once
// One assembled avatar in a scene: a copy of the base body with its skeleton, one part set per worn collectable,
// two optional weapon part sets, the look's colours and blend weights, and, once baked, the baked objects that
// replace the part meshes. A new look is staged and applied by one update loop per instance: a burst of looks
// applies the first and then only the newest, never two at once, and every caller's operation completes when the
// loop ends. The loop clears its running flag on every way out (a failure reaches the callers of that run, later
// looks still apply) and checks the instance through a weak handle after every wait, so an instance destroyed
// meanwhile is never touched and what loads later is released. A component on the avatar's root; logs on
// "avatar2.instance". Main thread only.
//
//     AvatarInstance* avatar = AvatarInstance::NewInstance(&parent, playerId, {true, nullptr, FeatureState::Map});
//     avatar->InitAsync(look, "").OnCompleted([](const auto& done) { ... });

#include "avatar/AvatarOptimize.h"
#include "avatar/TransformPose.h"
#include "avatar/api/AvatarBuildInfo.h"
#include "avatar/api/IAvatarInstance.h"
#include "core/LogGroup.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class Animator;
class GameObject;
class Material;
class Shader;
class SkinnedMeshRenderer;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{
class PropHolder;
}

namespace Ruvadi::Avatar::Mesh
{
class IAttachPointProvider;
class IMeshAssembler;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Avatar
{

class BodyPart;
class Part;
class PartSet;

class AvatarInstance final : public Engine::Component, public IAvatarInstance
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.AvatarInstance";
    static constexpr const char* kModuleName = "ruvadi_avatar";
    static constexpr const char* kDefaultLayer = "Character";

    // "avatar2.instance": the instance's, its part sets' and its parts' lines.
    static Core::LogGroup& Log();

    // One colour id per colour category and one weight per blend shape, indexed by the value: the largest
    // value plus one.
    static constexpr std::size_t kColorCategoryCount =
        static_cast<std::size_t>(Protos::Gmt::AvColorProto_Category::EYE) + 1;
    static constexpr std::size_t kBlendShapeCount = static_cast<std::size_t>(Protos::Gmt::BlendShape::EYE_SHAPE_B) + 1;

    using PlayerAvatar = Protos::Gmt::PlayerAvatar;
    using WeaponDisplayPreference = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference;
    using GameObjectList = std::vector<Engine::GameObject*>;

    // A local pose, and an object's parent and local pose while something else takes it over.
    using TransformContainer = TransformPose;
    using TransformRestoreData = Avatar::TransformRestoreData;
    using JointPoses = std::map<Engine::Transform*, TransformPose>;

    // A copy of the settings' base body under parent, named "[playerId - avatar instance]", with a prop holder and
    // this component; nothing is loaded yet. Null when the settings or their base body are missing.
    static AvatarInstance* NewInstance(Engine::Transform* parent, const std::string& playerId,
                                       AvatarBuildInfo buildInfo);

    // Prepares, applies the look and sets the layer ("Character" without an override).
    Engine::AsyncOperation InitAsync(const PlayerAvatar& data, const std::string& layerOverride);
    void InitSync(const std::vector<GameObjectList>* preloadedParts,
                  const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                  const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                  const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                  const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon,
                  const std::string& layerOverride);
    // Stages the look and runs (or joins) the update loop; completes when no staged look is left.
    Engine::AsyncOperation UpdateAvatar(const PlayerAvatar& data);
    // The immediate form, for callers that hold the part objects (one list per part set).
    void UpdateAvatar(const std::vector<GameObjectList>* partsData,
                      const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                      const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                      const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                      const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon);

    void SetManualWeaponDisplayPreference(WeaponDisplayPreference preference) override;
    void SetWeaponVisibility(WeaponDisplayPreference preference);
    [[nodiscard]] std::vector<Avatar::Mesh::IMeshAssembler*> GetMeleeWeaponMeshInstances() const override;
    [[nodiscard]] std::vector<Avatar::Mesh::IMeshAssembler*> GetRangedWeaponMeshInstances() const override;
    // Appends the ids of worn part sets that clash with a candidate part, from the last set to the first.
    void GetConflictingPartsNonAlloc(const BodyPart& bodyPart, std::vector<std::string>& returnList) const;

    // The bake's hand-off: a job over the worn parts that can be baked (not the base body, not the weapons).
    [[nodiscard]] AvatarOptimize::OptimizationJob
    CreateOptimizationJob(std::shared_ptr<Engine::Material> convMtrl, std::shared_ptr<Engine::Material> genTextureMtrl,
                          std::shared_ptr<const Engine::Shader> characterShader);
    void SetToOptimized(const std::vector<Engine::GameObject*>& optimizedGOs,
                        const std::vector<std::vector<Engine::SkinnedMeshRenderer*>>& replacedObjects);
    static void SetToTpose(const JointPoses& poses);
    static TransformRestoreData ResetTransform(Engine::GameObject& object);
    static void RestoreTransform(const TransformRestoreData& data, Engine::GameObject& object);
    static void RemoveFirstMesh(Engine::SkinnedMeshRenderer& renderer);
    void ClearOptimized();
    void HandleOptimize();

    // The engine instance id, " - ", the player id and a line break (when set), then "Parts: " and the ids.
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] Engine::Transform* Root() const { return _root; }
    [[nodiscard]] bool IsReadyToBeOptimized() const { return _isReadyToBeOptimized; }
    [[nodiscard]] const AvatarBuildInfo& BuildInfo() const override { return _buildInfo; }
    [[nodiscard]] const std::string& PlayerId() const override { return _playerId; }
    [[nodiscard]] Animation::Events::PropHolder* PropHolder() const override { return _propHolder; }
    [[nodiscard]] const std::unordered_map<std::string, std::string>& ColorCollectableRefs() const
    {
        return _colorCollectableRefs;
    }
    [[nodiscard]] Avatar::Mesh::IAttachPointProvider* AttachProvider() const { return _attachProvider; }
    [[nodiscard]] const std::array<std::string, kColorCategoryCount>& ColorCategoryRef() const
    {
        return _colorCategoryRef;
    }
    [[nodiscard]] const std::array<std::int32_t, kBlendShapeCount>& BlendshapeWeights() const
    {
        return _blendshapeWeights;
    }
    [[nodiscard]] WeaponDisplayPreference ManualDisplayPreference() const { return _manualDisplayPreference; }
    // The first part of the base part set; null without one.
    [[nodiscard]] Part* BaseMeshPart() const;
    [[nodiscard]] Engine::Animator* Animator() const;
    [[nodiscard]] bool ShowingRangedWeapon() const { return m_showingRangedWeapon; }
    [[nodiscard]] bool ShowingMeleeWeapon() const { return m_showingMeleeWeapon; }
    void SetShowingRangedWeapon(bool showing) { m_showingRangedWeapon = showing; }
    void SetShowingMeleeWeapon(bool showing) { m_showingMeleeWeapon = showing; }
    [[nodiscard]] bool IsUpdating() const { return _updatePartsTaskRunning; }
    // The base body could not be prepared: nothing is hidden, coloured or baked, and the instance is never ready.
    [[nodiscard]] bool IsFailed() const { return m_failed; }
    [[nodiscard]] const std::vector<std::unique_ptr<PartSet>>& PartSets() const { return _partSets; }
    [[nodiscard]] PartSet* BaseMeshPartSet() const { return _baseMeshPartSet.get(); }
    [[nodiscard]] PartSet* MeleeWeapon() const { return _meleeWeapon.get(); }
    [[nodiscard]] PartSet* RangedWeapon() const { return _rangedWeapon.get(); }
    [[nodiscard]] const JointPoses& TPoseJoints() const { return _tPoseJoints; }
    [[nodiscard]] const std::vector<Engine::GameObject*>& OptimizedObjects() const { return _optimizedGOs; }
    // Alive while the component is; what waits on a load holds it weakly.
    [[nodiscard]] std::weak_ptr<const void> Life() const { return m_life; }

    // Avatar::Mesh::IMeshInstance and IAvatarInstance.
    [[nodiscard]] Engine::GameObject* Mesh() const override;
    // Given by whoever made the model (the avatar assembler gives none); empty otherwise.
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    void Dispose() override;

    std::function<void(AvatarInstance&)> OnDestroyed;

protected:
    void OnDestroy() override;

private:
    struct Update;          // one run of the update loop
    struct PartUpdateState; // one look's part update while its loads run

    void Prepare();
    void SetLayer(const std::string& layerOverride);
    void StartUpdateLoop();
    void RunNextLook(const std::shared_ptr<Update>& run);
    void EndUpdateLoop(const std::shared_ptr<Update>& run, const std::string& error);
    // One look: then gets the failure's text, or nothing when the look was applied.
    void PartUpdate(const std::shared_ptr<PlayerAvatar>& look, std::function<void(const std::string&)> then);
    void ContinuePartUpdate(const std::shared_ptr<PartUpdateState>& state);
    void PrepareUpdate();
    // A part set loaded for a collectable id; null when it failed (released), with an error's text.
    void LoadPartSet(const std::string& id, std::function<void(std::unique_ptr<PartSet>, std::string)> then);
    void UpdateWeapon(std::unique_ptr<PartSet>& current, const std::string& id,
                      std::function<void(std::unique_ptr<PartSet>, std::string)> then);
    void UpdateWeaponVisibility(const PlayerAvatar* look);
    void UpdateOptionalAccessories();
    void HideBaseRegions();
    void ApplyColors(const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                     const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors);
    void ApplyBlendWeights(const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights);
    void ReleaseAll();

    Engine::Transform* _root = nullptr;
    bool _isReadyToBeOptimized = false;
    AvatarBuildInfo _buildInfo;
    std::string _playerId;
    Animation::Events::PropHolder* _propHolder = nullptr;
    std::unordered_map<std::string, std::string> _colorCollectableRefs;
    Avatar::Mesh::IAttachPointProvider* _attachProvider = nullptr;
    std::array<std::string, kColorCategoryCount> _colorCategoryRef;
    std::array<std::int32_t, kBlendShapeCount> _blendshapeWeights{};
    bool m_showingRangedWeapon = false;
    bool m_showingMeleeWeapon = false;
    std::optional<PlayerAvatar> _stagedData;
    std::shared_ptr<Update> _updatePartsTask;
    bool _updatePartsTaskRunning = false;
    std::unique_ptr<PartSet> _meleeWeapon;
    std::unique_ptr<PartSet> _rangedWeapon;
    WeaponDisplayPreference _manualDisplayPreference = WeaponDisplayPreference::NONE;
    Engine::GameObject* _baseMeshInstanceObject = nullptr;
    std::unique_ptr<PartSet> _baseMeshPartSet;
    JointPoses _tPoseJoints;
    std::vector<Engine::GameObject*> _optimizedGOs;
    std::vector<std::unique_ptr<PartSet>> _partSets;
    bool m_failed = false;
    bool m_prepared = false;
    std::string m_id;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar

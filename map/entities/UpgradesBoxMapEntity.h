#pragma once
// The map entity of an upgrade-material box: the visual of its band from the asset map the box message names, made
// from a mesh assembler at the parent's origin or copied from a plain template object where the template put it.
// It has no distance bands; a tap finds it available. No source sends such boxes yet: the entity is ready for one.
// Main thread only.
//
//     auto& box = root.AddComponent<UpgradesBoxMapEntity>();

#include "avatar/mesh/IMeshInstance.h"
#include "map/entities/MapEntityBase.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class UpgradesBoxMapEntity final : public MapEntityBase<Protos::UpgradesMaterialBoxSpawnProto>
{
public:
    // "Map.UpgradesBoxEntity", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return nullptr;
    }
    // The visual's object under the parent: an assembler's instance at the parent's origin, or a copy of a plain
    // template object at the template's own world place; null for any other asset.
    Engine::GameObject* InstantiateEntity(const Engine::Object& visual, Engine::Transform& parent) override;

protected:
    [[nodiscard]] std::string_view KindClassName() const override { return "UpgradesBoxMapEntity"; }
    // The visual stays where InstantiateEntity put it (the base would move it to the parent's origin).
    void PositionEntity(Engine::Transform& /*instance*/) override {}
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    [[nodiscard]] std::string AssetMapAddress() const override { return _entityData ? _entityData->MapVisuals : ""; }
    void UnloadVisuals() override;
    void InitEntity() override;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override;
    void TryConfigureRarityVisuals() override {}

private:
    // The assembler's instance behind the visual shown, kept while it is shown.
    std::shared_ptr<Avatar::Mesh::IMeshInstance> m_meshInstance;
};

// The upgrades box entity's template.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeUpgradesBoxEntityTemplate();

} // namespace Ruvadi::Map::Entities

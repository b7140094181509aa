/*
 * Turns an upgrade-material box record into a map object. The address in the record picks the
 * asset map, and the visual found there reaches InstantiateEntity, which handles mesh assemblers
 * and plain templates differently. An assembler's instance is held in m_meshInstance until
 * UnloadVisuals drops it.
 */
#include "map/entities/UpgradesBoxMapEntity.h"

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/MapEntityTemplateParts.h"

#include <exception>
#include <stdexcept>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& UpgradesBoxMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Map.UpgradesBoxEntity", Core::LogLevel::Error);
    return s_log;
}

Engine::GameObject* UpgradesBoxMapEntity::InstantiateEntity(const Engine::Object& visual, Engine::Transform& parent)
{
    if (const auto* assembler = dynamic_cast<const Avatar::Mesh::IMeshAssembler*>(&visual))
    {
        // The instance has to be stored before its mesh is handed out, because the returned
        // pointer is raw and this member is the entity's hold on what lies behind it.
        m_meshInstance = const_cast<Avatar::Mesh::IMeshAssembler*>(assembler)->CreateInstanceLocalSpace(
            Avatar::Mesh::AbstractMeshData({}, {}, &parent));
        return m_meshInstance != nullptr ? m_meshInstance->Mesh() : nullptr;
    }
    const auto* made = dynamic_cast<const Engine::ObjectTemplate*>(&visual);
    if (made == nullptr)
        return nullptr;
    return &made->Instantiate(GetRuntime(), &parent, Engine::InstantiateSpace::KeepWorldPose);
}

std::shared_ptr<AssetMapLoad> UpgradesBoxMapEntity::LoadAssetMap()
{
    const std::string address = AssetMapAddress();
    // The address is also empty while the entity has no data, so both cases end here with one
    // logged error and a null load.
    if (address.empty())
    {
        Log().Exception(std::make_exception_ptr(std::runtime_error(
            "Could not load asset map for Upgrades box " + EntityId() + " with map visual address of " + address)));
        return nullptr;
    }
    return LoadContentAssetMap(GetRuntime(), address);
}

void UpgradesBoxMapEntity::UnloadVisuals()
{
    MapEntityCore::UnloadVisuals();
    m_meshInstance.reset();
}

void UpgradesBoxMapEntity::InitEntity()
{
    Owner().SetName(EntityId());
}

bool UpgradesBoxMapEntity::IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const
{
    // The kind alone is not enough: As gives null when the record holds another message type.
    return entityType == MapEntityKind::UpgradesBox && data.As<Protos::UpgradesMaterialBoxSpawnProto>() != nullptr;
}

std::shared_ptr<Engine::ObjectTemplate> MakeUpgradesBoxEntityTemplate()
{
    constexpr const char* kName = "UpgradesMaterialBoxSpawnProto entity";
    // The lambda needs no capture, since kName is a constexpr pointer to a literal and stays valid
    // after this function returns.
    return std::make_shared<Engine::ObjectTemplate>(
        kName,
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        { return BuildEntityParts<UpgradesBoxMapEntity>(runtime, kName).Root; });
}

} // namespace Ruvadi::Map::Entities

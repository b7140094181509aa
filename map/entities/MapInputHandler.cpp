#include "map/entities/MapInputHandler.h"

#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Finger.h"
#include "engine/ui/FingerTapSource.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IMapEntity.h"
#include "map/entities/MapInputState.h"
#include "progression/api/ITutorialManager.h"

#include <limits>
#include <optional>
#include <span>
#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(MapInputHandler::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The tutorial's default interaction (value 0 of its interaction kinds): a plain tap.
constexpr auto kDefaultInteraction = static_cast<Progression::ITutorialManager::InteractionType>(0);

// Whether the object and every object above it stand: a collider under an entity destroyed this frame still sits
// in the runtime's list until the frame ends, and its entity must not be acted on.
bool Standing(const Engine::GameObject& object)
{
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (t->Owner().IsDestroyed())
            return false;
    return true;
}

// The entity on the object or the nearest object above it, and the object that carries it.
IMapEntity* EntityAt(Engine::GameObject& object, Engine::GameObject*& carrier)
{
    for (Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (auto* entity = t->Owner().GetComponent<IMapEntity>())
        {
            carrier = &t->Owner();
            return entity;
        }
    return nullptr;
}

} // namespace

void MapInputHandler::SetTapSource(Engine::FingerTapSource* source)
{
    const bool listening = m_listening;
    StopListening();
    m_tapSource = source;
    m_tapSourceObject = source != nullptr ? &source->Owner() : nullptr;
    if (listening)
        Listen();
}

void MapInputHandler::Start()
{
    _camera = Owner().GetComponent<Engine::Camera>();
    _chMapInput = Core::StaticCh<MapInputState>::Subscribe(
        [this](const MapInputState& input) { _mapInputEnabled = input.State() == InputState::ENABLED; });
}

void MapInputHandler::OnEnable()
{
    if (m_tapSource == nullptr)
        SetTapSource(Owner().GetComponent<Engine::FingerTapSource>());
    Listen();
}

void MapInputHandler::OnDisable()
{
    StopListening();
}

void MapInputHandler::OnDestroy()
{
    StopListening();
    _chMapInput.Dispose();
}

void MapInputHandler::Listen()
{
    if (m_listening || m_tapSource == nullptr || m_tapSourceObject.Get() == nullptr)
        return;
    m_tapListener =
        m_tapSource->OnFingerTap().AddListener([this](const Engine::Finger& finger) { OnFingerTap(finger); });
    m_listening = true;
}

void MapInputHandler::StopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    // A source whose object is gone took its listeners with it.
    if (m_tapSourceObject.Get() != nullptr)
        m_tapSource->OnFingerTap().RemoveListener(m_tapListener);
}

IMapEntity* MapInputHandler::FirstEntity(int hitCount, Engine::ObjectRef& carrier) const
{
    for (int i = 0; i < hitCount; ++i)
    {
        const Engine::Collider* collider = _raycastHits[static_cast<std::size_t>(i)].Hit;
        if (collider == nullptr || !Standing(collider->Owner()))
            continue;
        Engine::GameObject* owner = nullptr;
        if (IMapEntity* entity = EntityAt(collider->Owner(), owner))
        {
            carrier = owner;
            return entity;
        }
    }
    return nullptr;
}

void MapInputHandler::OnFingerTap(const Engine::Finger& finger)
{
    Log().Trace("[OnFingerTap] Finger tap event");
    if (!_mapInputEnabled)
    {
        Log().Trace("[OnFingerTap] Map Input disabled. Returning.");
        return;
    }
    if (_camera == nullptr || _camera->IsDestroyed())
    {
        Log().Trace("[OnFingerTap] No camera to cast the tap from.");
        return;
    }
    const Engine::Ray ray = _camera->ScreenPointToRay(finger.ScreenPosition);
    const int hitCount =
        Engine::Physics::RaycastNonAlloc(GetRuntime(), ray, _raycastHits, std::numeric_limits<float>::infinity(),
                                         Engine::Physics::kDefaultRaycastLayers);
    Engine::ObjectRef carrier;
    IMapEntity* entity = FirstEntity(hitCount, carrier);
    if (entity == nullptr)
    {
        Log().Trace("[OnFingerTap] No entity detected on tap location.");
        return;
    }
    const std::string entityId = entity->EntityId();
    Log().Trace("[OnFingerTap] Triggering entity interaction for {0}", entityId);
    // The tutorial may call back only once a step completes with the server, by when the entity may be gone: the
    // callback finds it again through its object and sends nothing for one that was removed meanwhile.
    auto send = [carrier]
    {
        Engine::GameObject* object = carrier.Get();
        Engine::GameObject* owner = nullptr;
        if (IMapEntity* tapped = object != nullptr ? EntityAt(*object, owner) : nullptr)
            SendEntityInteractionEvent(*tapped);
        else
            Log().Trace("[OnFingerTap] The tapped entity is gone; no interaction.");
    };
    auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get(); // none: no tutorial can wait for it
    if (tutorials == nullptr)
    {
        send();
        return;
    }
    tutorials->TryTutorialComplete(entityId, std::move(send), kDefaultInteraction, -1, false);
}

void MapInputHandler::SendEntityInteractionEvent(IMapEntity& e)
{
    std::optional<Protos::Gmt::MapEntityThresholdSettings> threshold;
    if (const auto* current = e.GetCurrentThresholdSettings())
        threshold = *current;
    Engine::ObjectRef tagHelper;
    if (Boot::Services::RuntimeTagHelper* helper = e.GetRuntimeTagHelper())
        tagHelper = &helper->Owner();
    Core::StaticCh<EntityInteraction>::Send(EntityInteraction(e.EntityId(), e.EntityType(), std::move(threshold),
                                                              tagHelper, false, {}, e.IsInteractionAvailable()));
}

} // namespace Ruvadi::Map::Entities

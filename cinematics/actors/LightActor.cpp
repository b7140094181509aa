/*
 * Keeps a light's pose, colour, intensity and visibility as plain values and mirrors them onto an
 * engine light when there is one. The constructor takes the pose and, outside simulation, makes
 * the light under the playback root. After that each handled write stores its value and then
 * pushes it to the light, while the getters read only the stored values. A simulated instance
 * therefore answers reads as a playing one does, and writes still count after the light's object
 * is gone.
 */
#include "cinematics/actors/LightActor.h"

#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/AttributeChecks.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics::Actors
{

std::unique_ptr<AbstractActorInstance> LightActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

LightActor::Instance::Instance(const LightActor& actor, const IPlaybackContext& ctx)
    : AbstractActorInstance(actor), m_actor(actor), m_isSimulation(ctx.IsSimulation())
{
    // The authored world pose, taken as a pose under the playback root.
    const Engine::Transform& own = actor.Owner().GetTransform();
    // World values become local ones under the root: an actor authored at (0, 5, 0) shows at (10,
    // 5, 0) when an unrotated, unscaled root stands at (10, 0, 0).
    m_pos = own.Position();
    m_rot = own.Rotation();
    if (!m_isSimulation && ctx.Root() != nullptr)
        CreateLight(*ctx.Root());
}

void LightActor::Instance::CreateLight(Engine::Transform& root)
{
    Engine::GameObject& object = root.Owner().GetRuntime().CreateObject(m_actor.Owner().Name());
    auto& light = object.AddComponent<Engine::Light>();
    light.Type = Engine::LightType::Directional;
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(&root);
    // Set after the parent, so these values hold relative to the root whatever parenting did to
    // the local pose.
    transform.LocalPosition = m_pos;
    transform.LocalRotation = m_rot;
    transform.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    light.LightColor = Engine::Color(m_lightColor.x, m_lightColor.y, m_lightColor.z, 1.0f);
    light.Intensity = m_lightIntensity;
    // A negative LayerMask() gives mask 1, bit 0 alone, and both include flags are then ignored.
    light.CullingMask = m_actor.LayerMask() < 0
                            ? 1u
                            : static_cast<std::uint32_t>(ActorLayers::CullingMask(
                                  m_actor, m_actor._includeDefaultLayers, m_actor._includeUserLayers));
    m_object = &object;
}

Engine::Light* LightActor::Instance::GetLight() const
{
    // Looked up on each call, so callers must expect null: in simulation, without a root, or once
    // the object is gone.
    Engine::GameObject* object = m_object.Get();
    return object != nullptr ? object->GetComponent<Engine::Light>() : nullptr;
}

float LightActor::Instance::GetFloat(Attribute attribute) const
{
    switch (attribute)
    {
    case Attribute::Visibility:
        return m_visibility;
    case Attribute::LightIntensity:
        return m_lightIntensity;
    default:
        return 1.0f;
    }
}

Engine::Vector3 LightActor::Instance::GetVector3(Attribute attribute) const
{
    switch (attribute)
    {
    case Attribute::Position:
        return m_pos;
    case Attribute::LightColor:
        return m_lightColor;
    default:
        return {};
    }
}

Engine::Quaternion LightActor::Instance::GetQuaternion(Attribute attribute) const
{
    return attribute == Attribute::Rotation ? m_rot : Engine::Quaternion{};
}

void LightActor::Instance::Set(Attribute attribute, float value)
{
    // Checked before anything is stored: a refused value leaves both the kept value and the light
    // as they were.
    if (!AcceptsFinite(m_actor, attribute, value))
        return;
    Engine::Light* light = GetLight();
    if (attribute == Attribute::Visibility)
    {
        m_visibility = value;
        // Strictly above one half: 0.5 turns the light off and 0.51 on, while GetFloat still
        // returns the exact number written.
        if (light != nullptr)
            light->SetEnabled(value > 0.5f);
    }
    else if (attribute == Attribute::LightIntensity)
    {
        m_lightIntensity = value;
        if (light != nullptr)
            light->Intensity = value;
    }
}

void LightActor::Instance::Set(Attribute attribute, Engine::Vector3 value)
{
    if (!AcceptsFinite(m_actor, attribute, value))
        return;
    Engine::GameObject* object = m_object.Get();
    if (attribute == Attribute::Position)
    {
        m_pos = value;
        if (object != nullptr)
            object->GetTransform().LocalPosition = value;
    }
    else if (attribute == Attribute::LightColor)
    {
        m_lightColor = value;
        if (Engine::Light* light = GetLight())
            light->LightColor = Engine::Color(value.x, value.y, value.z, 1.0f);
    }
}

void LightActor::Instance::Set(Attribute /*attribute*/, Engine::Vector4 /*value*/) {}

void LightActor::Instance::Set(Attribute attribute, Engine::Quaternion value)
{
    // Attributes other than Rotation leave here and change nothing.
    if (attribute != Attribute::Rotation || !AcceptsFinite(m_actor, attribute, value))
        return;
    m_rot = value;
    if (Engine::GameObject* object = m_object.Get())
        object->GetTransform().LocalRotation = value;
}

void LightActor::Instance::Set(Attribute /*attribute*/, const std::any& /*value*/) {}

} // namespace Ruvadi::Cinematics::Actors

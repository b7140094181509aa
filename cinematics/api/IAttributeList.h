#pragma once
// What a cutscene action writes to and reads from while it ticks: the attributes of one actor instance, in the
// value forms the cutscene data has (a number, a 3- or 4-vector, a rotation, an object such as a clip or a
// setting). Main thread only.
//
//     list.Set(Attribute::Position, Engine::Vector3{0, 20, 0});
//     const float fov = list.GetFloat(Attribute::FieldOfView);

#include "cinematics/api/CutsceneAttribute.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <any>

namespace Ruvadi::Cinematics
{

class IAttributeList
{
public:
    virtual ~IAttributeList() = default;

    [[nodiscard]] virtual float GetFloat(Attribute attribute) const = 0;
    [[nodiscard]] virtual Engine::Vector3 GetVector3(Attribute attribute) const = 0;
    [[nodiscard]] virtual Engine::Vector4 GetVector4(Attribute attribute) const = 0;
    [[nodiscard]] virtual Engine::Quaternion GetQuaternion(Attribute attribute) const = 0;
    // Objects: a std::shared_ptr<Engine::AnimationClip> for the clips, a MaskSetting, a DialogSetting.
    [[nodiscard]] virtual std::any GetObject(Attribute attribute) const = 0;

    virtual void Set(Attribute attribute, float value) = 0;
    virtual void Set(Attribute attribute, Engine::Vector3 value) = 0;
    virtual void Set(Attribute attribute, Engine::Vector4 value) = 0;
    virtual void Set(Attribute attribute, Engine::Quaternion value) = 0;
    virtual void Set(Attribute attribute, const std::any& value) = 0;
};

} // namespace Ruvadi::Cinematics

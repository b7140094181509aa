#pragma once
// A model-template component that shows an object of the model when the model is made. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class ActivateObjectsOnWake final : public Engine::Component
{
public:
    ActivateObjectsOnWake() = default;
    explicit ActivateObjectsOnWake(Engine::GameObject* objectToShow) : ObjectToShow(objectToShow) {}

    Engine::GameObject* ObjectToShow = nullptr; // borrowed from the model

protected:
    void Awake() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<ActivateObjectsOnWake>(ObjectToShow);
    }
};

} // namespace Ruvadi::Animation::Playback

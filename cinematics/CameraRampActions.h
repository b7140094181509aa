#pragma once
// The camera actions that change a value over frames: the field of view and the viewport rectangle ramp from the
// value the actor has when they start (the viewport from one screen width to the right in pan mode) to the authored
// one (AttributeRamp), and the fade writes the fade overlay's opacity and colour on every tick, from its authored
// starting opacity to its ending one. Durations are in cutscene frames; 0 sets the value at once (a viewport any
// duration below 1). Main thread only.
//
//     auto& zoom = actionObject.AddComponent<FieldOfViewAction>();
//     zoom._fieldOfView = 30.0f;
//     zoom._duration = 30;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AttributeRamp.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class FieldOfViewAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "FieldOfViewAction";

    float _fieldOfView = 60.0f; // degrees
    std::int32_t _duration = 30;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class FieldOfViewAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const FieldOfViewAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const FieldOfViewAction& m_action;
    AttributeRamp<float> m_ramp;
};

class SetViewportAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetViewportAction";

    // x, y, width, height in screen fractions.
    Engine::Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t _duration = 30;
    bool _panMode = false;
    Engine::Rect _panStart{1.0f, 0.0f, 1.0f, 1.0f};

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class SetViewportAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetViewportAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetViewportAction& m_action;
    AttributeRamp<Engine::Vector4> m_ramp;
};

class FadeCameraAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "FadeCameraAction";

    float _startingOpacity = 0.0f;
    float _endingOpacity = 1.0f;
    Engine::Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t _duration = 30;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class FadeCameraAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const FadeCameraAction& action) : AbstractActionInstance(action), m_action(action) {}

    [[nodiscard]] float CurrentOpacity() const { return _curOpacity; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const FadeCameraAction& m_action;
    float _curOpacity = 0.0f;
    float _startingFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics

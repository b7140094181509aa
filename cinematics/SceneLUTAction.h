#pragma once
// Tints every camera's picture with a colour-grading lookup for a span of frames: the global shader keyword
// "RUVADI_SCENE_LUT_ENV_BLEND" goes on with the lookup as the global texture "_RUVADIEnvBlendLUT", and the global
// float "_RUVADIEnvBlendWeight" (the share of the ungraded picture) fades from 1 to 0 over the blend-in frames, holds
// at 0 and rises back over the last blend-out frames (squared, so the fades ease); at the span's end the keyword
// goes off. An instance disposed before its span ended (its segment cut short) switches the keyword off and the
// weight back to 1 (the plain picture), so the grading never leaks into later scenes. Nothing happens in a simulation.
// Main thread only.
//
//     auto& grade = actionObject.AddComponent<SceneLUTAction>();
//     grade._envBlendLUT = "LUT_Dusk";
//     grade._envBlendDuration = 90;
//     grade._blendInDuration = grade._blendOutDuration = 15;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/LogGroup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class SceneLUTAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SceneLUTAction";
    static constexpr const char* kKeyword = "RUVADI_SCENE_LUT_ENV_BLEND";
    static constexpr const char* kLutTexture = "_RUVADIEnvBlendLUT";
    static constexpr const char* kWeight = "_RUVADIEnvBlendWeight";

    // "vfx.scene_lut", from Error.
    [[nodiscard]] static Core::LogGroup& Log();

    // The lookup texture's name, as the global texture names it; empty for none.
    std::string _envBlendLUT;
    bool _disableBlend = false;
    std::int32_t _envBlendDuration = 0; // frames the lookup stays on
    std::int32_t _blendInDuration = 0;
    std::int32_t _blendOutDuration = 0;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // The share of the ungraded picture rel frames into the span.
    [[nodiscard]] float Weight(float rel) const;

    class Instance;
};

class SceneLUTAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SceneLUTAction& action) : AbstractActionInstance(action), m_action(action) {}
    // The base's, then keeps the context.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    void SwitchOff();

    const SceneLUTAction& m_action;
    IPlaybackContext* _ctx = nullptr;
    float _startFrame = -1.0f;
    bool m_keywordOn = false;
};

} // namespace Ruvadi::Cinematics

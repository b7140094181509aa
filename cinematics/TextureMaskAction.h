#pragma once
// Shows a camera's picture through a shaped panel (the MaskSetting attribute of its actor, which the camera's
// render texture draws): at once with a duration of 0, else ramped from the actor's current setting (a default one
// when it has none) to the authored one. A ramp moves the border colour, curtain, vertical starts, angles and
// texture offsets linearly and sets the border size, mask texture and mask mode at once; values whose key the
// authored setting leaves clear carry over from the actor's current setting, and pixel snapping is not ramped. With
// _panModeLeft the panel slides in from one width to the left (its horizontal offset from -1). Each tick writes the
// setting anew (the actor keeps a copy). Main thread only.
//
//     auto& panel = actionObject.AddComponent<TextureMaskAction>();
//     panel._maskSetting.KeyCurtain = true;
//     panel._maskSetting.Curtain = 0.5f;
//     panel._duration = 15;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/api/MaskSetting.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class TextureMaskAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "TextureMaskAction";
    // What the authoring tool prefills the setting with; playback does not read it.
    enum class CinePanelPresetStyle : std::int32_t
    {
        None = 0,
        SimpleRectangle = 1,
        ParallelogramLeft = 2,
        ParallelogramRight = 3,
        TrapezoidLeft = 4,
        TrapezoidRight = 5,
    };

    CinePanelPresetStyle _presetStyle = CinePanelPresetStyle::None;
    MaskSetting _maskSetting;
    std::int32_t _duration = 0;
    bool _panModeLeft = false;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // cur with the target's keyed values moved t of the way from start (0 to 1).
    [[nodiscard]] static MaskSetting Blend(const MaskSetting& start, const MaskSetting& target, MaskSetting cur,
                                           float t);

    class Instance;
};

class TextureMaskAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const TextureMaskAction& action) : AbstractActionInstance(action), m_action(action) {}

    [[nodiscard]] const MaskSetting& CurrentSetting() const { return _curMaskSetting; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // Writes the setting through one box kept across ticks: the actor copies the value out, so no tick allocates
    // one for it.
    void Write(IAttributeList& dest, const MaskSetting& value);

    const TextureMaskAction& m_action;
    std::any m_written;
    MaskSetting _curMaskSetting;
    MaskSetting _startMaskSetting;
    float _prevFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics

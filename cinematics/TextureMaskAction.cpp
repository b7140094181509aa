/*
 * Drives an actor's mask setting towards an authored one, either in a single tick or over a number
 * of frames. The first tick of a ramp captures the start; each tick then blends start and authored
 * setting over whatever the actor holds at that moment and writes the result back.
 */
#include "cinematics/TextureMaskAction.h"

#include "cinematics/AttributeRamp.h"

#include <algorithm>
#include <any>

namespace Ruvadi::Cinematics
{

namespace
{

MaskSetting CurrentOf(const IAttributeList& list)
{
    // The attribute is type-erased, so an empty box or one holding another type yields a default
    // setting instead of an exception.
    const std::any value = list.GetObject(Attribute::MaskSetting);
    const auto* setting = std::any_cast<MaskSetting>(&value);
    return setting != nullptr ? *setting : MaskSetting{};
}

void PanFromLeft(MaskSetting& setting)
{
    setting.KeyUVX = true;
    setting.UVX = -1.0f;
}

} // namespace

std::unique_ptr<AbstractActionInstance> TextureMaskAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

// Only the target's keys decide what changes; the keys of start are not consulted. A start Curtain
// of 0 and a target of 0.5 at t 0.4 give 0.2. Values that cannot be interpolated, such as the
// texture, take the target's at any t, even 0.
MaskSetting TextureMaskAction::Blend(const MaskSetting& start, const MaskSetting& target, MaskSetting cur, float t)
{
    if (target.KeyBorderColor)
    {
        const Engine::Color& a = start.BorderColor;
        const Engine::Color& b = target.BorderColor;
        cur.BorderColor = {RampValues::Lerp(a.r, b.r, t), RampValues::Lerp(a.g, b.g, t), RampValues::Lerp(a.b, b.b, t),
                           RampValues::Lerp(a.a, b.a, t)};
        cur.KeyBorderColor = true;
    }
    if (target.KeyBorder)
    {
        cur.BorderSize = target.BorderSize;
        cur.KeyBorder = true;
    }
    if (target.KeyMaskTex)
    {
        cur.MaskTex = target.MaskTex;
        cur.KeyMaskTex = true;
    }
    const auto ramp = [&](bool MaskSetting::*key, float MaskSetting::*value)
    {
        if (target.*key)
        {
            cur.*value = RampValues::Lerp(start.*value, target.*value, t);
            cur.*key = true;
        }
    };
    ramp(&MaskSetting::KeyCurtain, &MaskSetting::Curtain);
    ramp(&MaskSetting::KeyStartVerticalTop, &MaskSetting::StartVerticalTop);
    ramp(&MaskSetting::KeyStartVerticalBottom, &MaskSetting::StartVerticalBottom);
    ramp(&MaskSetting::KeyTopAngle, &MaskSetting::TopAngle);
    ramp(&MaskSetting::KeyBottomAngle, &MaskSetting::BottomAngle);
    ramp(&MaskSetting::KeyUVX, &MaskSetting::UVX);
    ramp(&MaskSetting::KeyUVY, &MaskSetting::UVY);
    if (target.KeyMaskMode)
    {
        cur.MaskMode = target.MaskMode;
        cur.KeyMaskMode = true;
    }
    return cur;
}

void TextureMaskAction::Instance::Write(IAttributeList& dest, const MaskSetting& value)
{
    // The cast gives null only while the box is still empty, at the first write.
    if (auto* boxed = std::any_cast<MaskSetting>(&m_written))
        *boxed = value;
    else
        m_written = value;
    dest.Set(Attribute::MaskSetting, m_written);
}

ActionState TextureMaskAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const TextureMaskAction& a = m_action;
    // Handled apart from the ramp, whose progress divides by the duration.
    if (a._duration == 0)
    {
        MaskSetting value = a._maskSetting;
        if (a._panModeLeft)
            PanFromLeft(value);
        _curMaskSetting = value;
        Write(dest, value);
        return ActionState::Done;
    }
    // A negative _prevFrame marks that no start has been captured yet; it is set once and not
    // updated by later ticks.
    if (_prevFrame < 0.0f)
    {
        _prevFrame = frame;
        _startMaskSetting = CurrentOf(dest);
        if (a._panModeLeft)
            PanFromLeft(_startMaskSetting);
    }
    const float span = static_cast<float>(a._duration);
    // A 15-frame ramp is at 0.4 six frames after its start. The clamp makes a tick that lands past
    // the end write exactly the target values before Done is returned.
    const float t = std::clamp((frame - StartFrame()) / span, 0.0f, 1.0f);
    _curMaskSetting = Blend(_startMaskSetting, a._maskSetting, CurrentOf(dest), t);
    Write(dest, _curMaskSetting);
    return frame < StartFrame() + span ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics

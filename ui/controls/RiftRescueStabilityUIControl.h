#pragma once
// The stability gauge of the rift rescue: a filled ring whose fill follows the element's stability with a tween, split
// by one divider per allowed miss. The dividers are made once, at the first record that allows two misses or more,
// and kept for the gauge's lifetime; a miss count above the divider bound (a setting) makes only that many, evenly
// spread, with one warning.
// Main thread only.
//
//     auto& gauge = ring.AddComponent<RiftRescueStabilityUIControl>();
//     gauge.SetDividerPrefab(dividerTemplate);
//     gauge.SetDividerParent(dividers.GetComponent<Engine::RectTransform>());
//     gauge.SetFillImage(&fill);
//     gauge.SetId("RiftRescue_Controller.stability");
//     gauge.Register(/*registerFromList*/ false);

#include "engine/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class RiftRescueStabilityUIControl : public Framework::AbstractUIControl<Framework::RiftRescueStabilityElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.rift_rescue_stability_ui_control";
    static constexpr std::int32_t kDefaultMaxDividers = 100;

    void SetDividerPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab) { _dividerPrefab = std::move(prefab); }
    // Borrowed: the divider parent and the fill image live on the gauge's own object tree.
    void SetDividerParent(Engine::RectTransform* parent);
    void SetFillImage(Engine::Image* image) { _fillImage = Engine::MakeWeakRef(image); }
    void SetTweenDuration(float seconds) { _tweenDuration = seconds; }
    void SetEase(Engine::Ease ease) { _ease = ease; }
    // The most dividers a record may ask for; a record above it gets this many.
    void SetMaxDividers(std::int32_t count) { m_maxDividers = count; }

    [[nodiscard]] bool DividersInit() const { return _dividersInit; }

    // Makes one divider per allowed miss (at most the bound) under the divider parent, the i-th of n turned
    // i * 360 / n degrees about z.
    void CreateStabilityDividers(std::int32_t missesUntilLoss);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    // The record the element holds at binding is shown as every later one is.
    void OnNewElement() override
    {
        if (Element() != nullptr)
            OnElementData();
    }
    void OnElementData() override;
    void OnCleanup() override {}

private:
    std::shared_ptr<const Engine::ObjectTemplate> _dividerPrefab;
    Engine::WeakRef<Engine::RectTransform> _dividerParent;
    Engine::WeakRef<Engine::Image> _fillImage;
    float _tweenDuration = 0.25f;
    Engine::Ease _ease = Engine::Ease::OutQuad;
    std::int32_t m_maxDividers = kDefaultMaxDividers;
    bool _dividersInit = false;
    Engine::TweenHandle m_fillTween;
};

} // namespace Ruvadi::UI::Controls

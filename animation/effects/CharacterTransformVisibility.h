#pragma once
// The dissolve of a whole character model: the materials of its active renderers that carry the dissolve shader's
// properties ("_ObjPos", "_DissolveEmission", "_DissolveTex", "_Radius") are driven from a dissolve amount
// (0 fully shown, 1 dissolved away) by an eased tween on the runtime's tween library, with the global shader
// keyword "_TRANSITION_ON" on while it runs. The dissolve height of "_ObjPos" is each material's own "_Radius".
// The dissolve texture is loaded from "VFX_T_Dissolve_Characters" by InitializeLoadingTasks. Nothing is drawn
// headless: the material values and the keyword are what a test reads. Main thread only.
//
//     auto& dissolve = model.AddComponent<CharacterTransformVisibility>();
//     for (auto& task : dissolve.InitializeLoadingTasks()) ...   // wait for them
//     dissolve.DoTransform([] { ... }, settings);

#include "animation/api/CharacterTransformVisibility.h"
#include "animation/api/ICharacterTransformVisibilityFactory.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class CharacterTransformVisibility final : public Animation::CharacterTransformVisibility
{
public:
    static constexpr std::string_view characterDissolveTextureAddress = "VFX_T_Dissolve_Characters";
    static constexpr std::string_view objectPosKey = "_ObjPos";
    static constexpr std::string_view emissionColorPropertyKey = "_DissolveEmission";
    static constexpr std::string_view emissionColorRadiusKey = "_Radius";
    static constexpr std::string_view materialScrollPropertyKey = "_DissolveTex";
    static constexpr std::string_view materialScrollSpeedKey = "_ScrollSpeed";
    static constexpr std::string_view dissolveTextureKey = "_DissolveTex";
    static constexpr std::string_view kTransitionKeyword = "_TRANSITION_ON";

    struct CharacterTransformVisibilityData
    {
        float transformPct = 0.0f;
        Engine::TweenHandle transitionTween;
        std::function<void()> ExternalOnDidFinishTransformation;
    };

    [[nodiscard]] std::vector<Engine::AsyncOperation> InitializeLoadingTasks() override;
    void SetDissolveTexture(std::shared_ptr<const Engine::Texture2D> texture);
    void DoForceVisible() override;
    void DoForceInvisible() override;
    // The global keyword "_TRANSITION_ON", for every material.
    void TransitionOn();
    void TransitionOff();

    // Applies a dissolve amount to the gathered materials; nothing before they are gathered.
    void UpdateMaterials(float pct);
    void UpdateMaterials() { UpdateMaterials(_currentData.transformPct); }

    [[nodiscard]] float TransformPct() const override { return _currentData.transformPct; }
    [[nodiscard]] bool IsTransforming() const override { return _currentData.transitionTween.IsActive(); }
    [[nodiscard]] const CharacterTransformVisibilitySettings& Settings() const { return _transformVisibilitySettings; }
    // The gathered materials (none before InitializeLoadingTasks or SetDissolveTexture).
    [[nodiscard]] const std::vector<std::shared_ptr<Engine::Material>>& Materials() const;
    [[nodiscard]] const std::shared_ptr<const Engine::Texture2D>& DissolveTexture() const { return _dissolveTexture; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Transform(std::function<void()> onDidFinishTransform,
                   const CharacterTransformVisibilitySettings* settings) override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void GatherMaterials();
    void InitializeMats();
    void UpdateTransparency(float pct);
    void UpdateColorMaterials(float pct);
    void AnimateMaterials();
    void OnDidFinishTransformation();

    std::optional<std::vector<std::shared_ptr<Engine::Material>>> _mats;
    std::int32_t _propertyLocObjectPos = -1;
    std::int32_t _propertyLocColor = -1;
    std::int32_t _propertyLocMatScrollSpeed = -1;
    std::int32_t _propertyLocDissolveTex = -1;
    std::int32_t _propertLocTransparencyThreshold = -1;
    std::shared_ptr<const Engine::Texture2D> _dissolveTexture;
    CharacterTransformVisibilitySettings _transformVisibilitySettings;
    CharacterTransformVisibilityData _currentData;
};

// What the boot row installs for the folders built before the effects library (the map's avatars).
class CharacterTransformVisibilityMaker final : public Animation::ICharacterTransformVisibilityFactory
{
public:
    // Installs a new maker as ICharacterTransformVisibilityFactory (the boot row).
    static void Create();

    Animation::CharacterTransformVisibility& GetOrAdd(Engine::GameObject& object) const override;
};

} // namespace Ruvadi::Animation::Effects

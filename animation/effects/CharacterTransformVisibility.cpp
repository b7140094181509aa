/*
 * Drives a character's dissolve by writing values into its materials. Awake resolves the property
 * ids, then a loaded or given texture triggers the gathering of materials, and from then on each
 * tween step passes its amount through UpdateMaterials. Before the gathering the tween still runs
 * and completes, but changes no material. The transition keyword is set on the runtime's shader
 * globals and so is shared by the models of that runtime.
 */
#include "animation/effects/CharacterTransformVisibility.h"

#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/TextureAsset.h"
#include "engine/WeakRef.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Animation::Effects
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("VFX", Core::LogLevel::Trace, Core::LogStack::On);
    return s_log;
}

// Materials() returns a reference, so the empty case needs a list that outlives the call.
const std::vector<std::shared_ptr<Engine::Material>> kNoMaterials;

} // namespace

void CharacterTransformVisibility::Awake()
{
    TransitionOn();
    _propertyLocObjectPos = Engine::Shader::PropertyToID(objectPosKey);
    _propertyLocColor = Engine::Shader::PropertyToID(emissionColorPropertyKey);
    _propertyLocMatScrollSpeed = Engine::Shader::PropertyToID(materialScrollSpeedKey);
    // This id belongs to "_Radius", which UpdateTransparency reads as the height of the dissolve.
    _propertLocTransparencyThreshold = Engine::Shader::PropertyToID(emissionColorRadiusKey);
    _propertyLocDissolveTex = Engine::Shader::PropertyToID(dissolveTextureKey);
}

void CharacterTransformVisibility::OnDestroy()
{
    // A finished transition's tween, or one the library ended with the model, is no longer there to kill.
    if (_currentData.transitionTween.IsActive())
        _currentData.transitionTween.Kill();
    // Releases whatever the callback captured, even if the component object itself lives on for a
    // while.
    _currentData.ExternalOnDidFinishTransformation = nullptr;
}

std::shared_ptr<Engine::Component> CharacterTransformVisibility::Clone() const
{
    // Only the settings and the texture are carried over. The copy has no gathered materials and
    // no running transition, so it needs its own SetDissolveTexture or InitializeLoadingTasks
    // before a dissolve shows.
    auto copy = std::make_shared<CharacterTransformVisibility>();
    copy->_transformVisibilitySettings = _transformVisibilitySettings;
    copy->_dissolveTexture = _dissolveTexture;
    return copy;
}

std::vector<Engine::AsyncOperation> CharacterTransformVisibility::InitializeLoadingTasks()
{
    auto load = GetRuntime().Content().LoadAsync<Engine::TextureAsset>(characterDissolveTextureAddress);
    // The load may end after the model is gone: the handle then finds nothing to dress.
    load.OnCompleted(
        [self = Engine::MakeWeakRef(this)](const Engine::AsyncOperationHandle<Engine::TextureAsset>& done)
        {
            CharacterTransformVisibility* live = self.Get();
            if (live == nullptr)
                return;
            // After a failed load no materials are gathered here, so a transition changes nothing
            // visible through them unless SetDissolveTexture was or is called separately.
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Log().Error("Unable to load character dissolving texture");
                return;
            }
            // The texture stays with the operation that loaded it, which the material's handle keeps.
            auto holder = std::make_shared<Engine::AsyncOperationHandle<Engine::TextureAsset>>(done);
            // This shared_ptr points at the texture but shares ownership of the holder, so the
            // handle stays alive as long as anyone keeps the texture pointer.
            live->SetDissolveTexture(std::shared_ptr<const Engine::Texture2D>(holder, &holder->Result()->Texture()));
        });
    return {Engine::AsyncOperation(load)};
}

void CharacterTransformVisibility::SetDissolveTexture(std::shared_ptr<const Engine::Texture2D> texture)
{
    _dissolveTexture = std::move(texture);
    // Gathers anew on every texture change, which also picks up renderers added or enabled since
    // the last time.
    InitializeMats();
}

void CharacterTransformVisibility::GatherMaterials()
{
    // Needs the ids from Awake. Only renderers that are active and enabled at this moment count;
    // one switched on later is left out until the next gathering. A material met on two renderers
    // is listed twice, which merely writes the same values again.
    std::vector<std::shared_ptr<Engine::Material>> gathered;
    for (auto* renderer : Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
    {
        if (!renderer->Enabled())
            continue;
        for (const auto& material : renderer->Materials())
        {
            if (material == nullptr)
                continue;
            // One of the four properties is enough, so a material with only part of the dissolve
            // set is driven too.
            if (material->HasProperty(_propertyLocObjectPos) || material->HasProperty(_propertyLocColor) ||
                material->HasProperty(_propertyLocDissolveTex) ||
                material->HasProperty(_propertLocTransparencyThreshold))
                gathered.push_back(material);
        }
    }
    // From here on the optional holds a value, even if the list is empty: gathered with no match
    // differs from not gathered yet.
    _mats = std::move(gathered);
}

void CharacterTransformVisibility::InitializeMats()
{
    GatherMaterials();
    for (const auto& material : *_mats)
        material->SetTexture(_propertyLocDissolveTex, _dissolveTexture);
}

const std::vector<std::shared_ptr<Engine::Material>>& CharacterTransformVisibility::Materials() const
{
    return _mats ? *_mats : kNoMaterials;
}

void CharacterTransformVisibility::UpdateMaterials(float pct)
{
    // The height takes the amount as it comes, so an easing curve that overshoots still moves it,
    // while the colour is held to 0 to 1. An amount of 1.1 with a radius of 2 gives height 2.2 but
    // colour 1.
    UpdateTransparency(pct);
    UpdateColorMaterials(std::clamp(pct, 0.0f, 1.0f));
    AnimateMaterials();
}

void CharacterTransformVisibility::UpdateTransparency(float pct)
{
    if (!_mats)
        return;
    // The dissolve runs over the height the material names as its radius.
    for (const auto& material : *_mats)
    {
        // Each material scales by its own radius: radius 2 at amount 0.25 puts y at 0.5.
        const float height = material->GetFloat(_propertLocTransparencyThreshold);
        material->SetVector(_propertyLocObjectPos, Engine::Vector4(0.0f, height * pct, 0.0f, 0.0f));
    }
}

void CharacterTransformVisibility::UpdateColorMaterials(float pct)
{
    if (!_mats)
        return;
    for (const auto& material : *_mats)
        material->SetColor(_propertyLocColor, Engine::Color(pct, pct, pct, 1.0f));
}

void CharacterTransformVisibility::AnimateMaterials()
{
    if (!_mats)
        return;
    for (const auto& material : *_mats)
        material->SetFloat(_propertyLocMatScrollSpeed, _transformVisibilitySettings.materialScrollSpeed);
}

void CharacterTransformVisibility::DoForceVisible()
{
    // The materials are set to fully shown before the keyword goes off; DoForceInvisible goes the
    // other way round and turns the keyword on first.
    UpdateMaterials(0.0f);
    TransitionOff();
}

void CharacterTransformVisibility::DoForceInvisible()
{
    TransitionOn();
    UpdateMaterials(1.0f);
}

void CharacterTransformVisibility::TransitionOn()
{
    GetRuntime().Extension<Engine::ShaderGlobals>().EnableKeyword(kTransitionKeyword);
}

void CharacterTransformVisibility::TransitionOff()
{
    GetRuntime().Extension<Engine::ShaderGlobals>().DisableKeyword(kTransitionKeyword);
}

void CharacterTransformVisibility::Transform(std::function<void()> onDidFinishTransform,
                                             const CharacterTransformVisibilitySettings* settings)
{
    TransitionOn();
    // Given settings replace the stored ones for good, so a later call with null runs with them
    // again.
    if (settings != nullptr)
        _transformVisibilitySettings = *settings;
    // The old tween has to end first, or two tweens would write different amounts to the same
    // materials in one frame.
    if (_currentData.transitionTween.IsActive())
        _currentData.transitionTween.Kill();
    const auto& current = _transformVisibilitySettings;
    // Set at once, so that TransformPct() reports the starting amount even before the tween's
    // first step.
    _currentData.transformPct = current.BeginningVisibility();
    _currentData.ExternalOnDidFinishTransformation = std::move(onDidFinishTransform);
    const bool invisible = current.visibilityTransition == VisibilityTransition::BecomeInvisible;
    auto& tweens = GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    // The step and completion callbacks hold a bare this, so the tween is tied to the owner's life
    // token and must not outlast the model. OnDestroy kills it as well.
    _currentData.transitionTween =
        tweens
            .ValueTo(current.BeginningVisibility(), current.EndVisibility(), current.transitionLength,
                     [this](float pct)
                     {
                         _currentData.transformPct = pct;
                         UpdateMaterials();
                     })
            .SetEase(invisible ? current.transformBecomeInvisibleCurve : current.transformBecomeVisibleCurve)
            .SetTarget(this, Owner().LifeToken())
            .OnComplete([this] { OnDidFinishTransformation(); });
}

void CharacterTransformVisibility::OnDidFinishTransformation()
{
    // The callback is optional, and calling an empty std::function would throw. Completion does
    // nothing else: the keyword and the final material values stay as they are.
    if (const auto& done = _currentData.ExternalOnDidFinishTransformation)
    {
        // The callback may start the next transition, which replaces this one.
        const auto call = done;
        call();
    }
}

void CharacterTransformVisibilityMaker::Create()
{
    // Takes the place of whatever factory was set before.
    Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Set(
        std::make_shared<CharacterTransformVisibilityMaker>());
}

Animation::CharacterTransformVisibility& CharacterTransformVisibilityMaker::GetOrAdd(Engine::GameObject& object) const
{
    // Searches by the base type from the api header, so another implementation already on the
    // object is returned as it is. The unqualified name below is the class of this namespace.
    if (auto* found = object.GetComponent<Animation::CharacterTransformVisibility>())
        return *found;
    return object.AddComponent<CharacterTransformVisibility>();
}

} // namespace Ruvadi::Animation::Effects

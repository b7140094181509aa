/*
 * Prepares a renderer's materials for the dissolve effect, flips the visible state and steps the
 * animator that plays the change. Start resolves the property ids before the materials are
 * gathered, because the gathering tests each material against them, and toggles only once the
 * animator reference is cached. Update then moves the animation forward until a state behaviour's
 * notification switches the keyword off and has the animator and this controller destroyed.
 */
#include "animation/effects/GlimwarpVisibilityController.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Effects
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.invisibilityController", Core::LogLevel::Error);
    return s_log;
}

} // namespace

const int GlimwarpVisibilityController::_visibleHash = Engine::Animator::StringToHash(VISIBILITY_PARAM);

void GlimwarpVisibilityController::Start()
{
    InitializeController();
    ToggleVisibility();
}

void GlimwarpVisibilityController::InitializeController()
{
    if (!anim.IsAlive())
        anim = Engine::MakeWeakRef(Owner().GetComponent<Engine::Animator>());
    propertyLocA = Engine::Shader::PropertyToID(dissolveTexture);
    propertyLocB = Engine::Shader::PropertyToID(transitionRimColor);
    propertyLocC = Engine::Shader::PropertyToID(_TransitionRimPower);
    GatherMaterials();
    TransitionOn();
    Log().Trace("Enabled invisibility controller");
}

void GlimwarpVisibilityController::GatherMaterials()
{
    // Cleared before the renderer check, so an object without a renderer ends up with an empty
    // list and the keyword loops do nothing.
    mat.clear();
    auto* renderer = Owner().GetComponent<Engine::RendererComponent>();
    if (renderer == nullptr)
        return;
    mat = renderer->Materials();
    // The sign test comes before the cast because -1 would turn into a huge std::size_t. An index
    // outside the list, such as 0 with no textures, skips only the texture; rim colour and rim
    // power are still written.
    const bool hasTexture = textureToBeUsed >= 0 && static_cast<std::size_t>(textureToBeUsed) < dissolveTextures.size();
    for (const auto& material : mat)
    {
        if (material == nullptr)
            continue;
        if (hasTexture && material->HasProperty(propertyLocA))
            material->SetTexture(propertyLocA, dissolveTextures[static_cast<std::size_t>(textureToBeUsed)]);
        if (material->HasProperty(propertyLocB))
            material->SetColor(propertyLocB, rimTint);
        if (material->HasProperty(propertyLocC))
            material->SetFloat(propertyLocC, rimPower);
    }
}

void GlimwarpVisibilityController::TransitionOn()
{
    for (const auto& material : mat)
        if (material != nullptr)
            material->EnableKeyword(kTransitionKeyword);
}

void GlimwarpVisibilityController::TransitionOff()
{
    for (const auto& material : mat)
        if (material != nullptr)
            material->DisableKeyword(kTransitionKeyword);
}

void GlimwarpVisibilityController::ToggleVisibility()
{
    const bool wasVisible = materializeIn;
    materializeIn = !materializeIn;
    Log().Trace("{0}{1}", Owner().Name(), wasVisible ? " is turning invisible" : " is turning visible");
    Log().Trace("Starting animation");
    // Switched on again because a disable since the last toggle clears the keyword; it also goes
    // on when no animator is found below.
    TransitionOn();
    Engine::Animator* animator = anim.Get();
    if (animator == nullptr)
    {
        Log().Warning("{0} has no animator to play its visibility", Owner().Name());
        return;
    }
    animator->Speed = animationSpeed;
    animator->SetBool(_visibleHash, materializeIn);
}

void GlimwarpVisibilityController::Update()
{
    // At a speed of 2, a frame of 0.02 s advances the animator by 0.04 s. A disabled animator
    // holds its place.
    if (Engine::Animator* animator = anim.Get(); animator != nullptr && animator->Enabled())
        animator->Advance(GetRuntime().DeltaSeconds() * static_cast<double>(animator->Speed));
}

void GlimwarpVisibilityController::OnDisable()
{
    TransitionOff();
}

void GlimwarpVisibilityController::SendNotification(const AnimatorInvisibilityNotification& /*notification*/)
{
    TransitionOff();
    Cleanup();
}

void GlimwarpVisibilityController::Cleanup()
{
    // Both entry and exit behaviours may notify: the second finds everything gone already.
    if (m_cleanedUp)
        return;
    // Set before the Destroy calls, so a second notification in the same frame returns even though
    // both components may still exist.
    m_cleanedUp = true;
    // The override's clips and the controller copy live on the animator: they go with it. Inside a frame (where
    // animators step) both are destroyed at its end, after the animator's step has finished.
    if (Engine::Animator* animator = anim.Get())
        GetRuntime().Destroy(*animator);
    GetRuntime().Destroy(*this);
}

std::shared_ptr<Engine::Component> GlimwarpVisibilityController::Clone() const
{
    // Copies the authored values and the visible state. Materials, property ids, the animator
    // reference and the cleanup flag keep their defaults, so the copy's Start fills them from its
    // own object instead of working on this one's materials.
    auto copy = std::make_shared<GlimwarpVisibilityController>();
    copy->textureToBeUsed = textureToBeUsed;
    copy->dissolveTextures = dissolveTextures;
    copy->alphaValue = alphaValue;
    copy->rimTint = rimTint;
    copy->rimStrength = rimStrength;
    copy->rimPower = rimPower;
    copy->animationSpeed = animationSpeed;
    copy->materializeIn = materializeIn;
    copy->transitionRimTint = transitionRimTint;
    copy->transitionRimPower = transitionRimPower;
    copy->dissolveTexture = dissolveTexture;
    copy->transitionRimColor = transitionRimColor;
    copy->_TransitionRimPower = _TransitionRimPower;
    return copy;
}

Engine::Animator* GlimwarpVisibilityController::GetAnimator() const
{
    return anim.Get();
}

} // namespace Ruvadi::Animation::Effects

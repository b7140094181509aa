/*
 * Runs a line as one tween sequence: Play puts the box's fade and the model's slide into it side
 * by side and appends CompleteLine as the last step. CompleteLine starts the gesture, whose end
 * hook then reports the line as complete; without a gesture it reports at once. The callbacks
 * capture this player, so Stop has to cut them off before the player goes. Stop also sets
 * m_stopped, which is not cleared again, so a stopped player cannot show its line later.
 */
#include "cinematics/THCinematicLinePlayer.h"

#include "animation/playback/AnimationClipData.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/THCinematicScriptPlayer.h"
#include "cinematics/THCinematicStage.h"
#include "cinematics/actors/DialogCanvasActor.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"

namespace Ruvadi::Cinematics
{

using Animation::Playback::SimpleAnimationComponent;
using Animation::Playback::SimpleAnimationComponentLayer;

// The avatar lookups are copied, so later changes on the parent do not reach this line. The stage
// is held weakly, but the script player and the line data are a plain pointer and a reference and
// must outlive this player.
THCinematicLinePlayer::THCinematicLinePlayer(AbstractTHCinematicPlayer* parent, THCinematicScriptPlayer* scriptPlayer,
                                             THCinematicStage& stage, const THCinematicLineData& lineData)
    : _scriptPlayer(scriptPlayer), _stage(Engine::MakeWeakRef(&stage)), _lineData(lineData)
{
    if (parent != nullptr)
    {
        if (parent->GetPlayerAvatarVariantFunc)
            GetPlayerAvatarVariantFunc = parent->GetPlayerAvatarVariantFunc;
        if (parent->GetAvatarPartFunc)
            GetAvatarPartFunc = parent->GetAvatarPartFunc;
    }
}

THCinematicLinePlayer::~THCinematicLinePlayer()
{
    // The sequence's callback and the gesture's hook hold a raw this, so neither may remain after
    // destruction. Stop returns early if Skip or Dispose already ran.
    Stop();
}

void THCinematicLinePlayer::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // A sequence that has run to its end is gone from the library already.
    if (m_sequence.IsActive())
        m_sequence.Kill();
    // The animator may still be playing the clip after this player lets go of it, so the hook is
    // cleared before the pointer is released.
    if (m_gesture != nullptr)
        m_gesture->Events.OnAnimationEnd = nullptr;
    m_gesture.reset();
}

void THCinematicLinePlayer::Play()
{
    THCinematicStage* stage = _stage.Get();
    if (_scriptPlayer == nullptr || stage == nullptr || m_stopped)
    {
        // A line needs the script's boxes and models: outside a script player there is nothing to show it on.
        THCinematicScriptPlayer::Log().Error("A talking-head line ({0}) was played outside a script",
                                             _lineData.textKey);
        // Completion is still reported, so whoever waits for this line can move on. Input has not
        // been blocked yet at this point and needs no release.
        InvokeOnComplete(*this);
        return;
    }
    THCinematicScriptPlayer& script = *_scriptPlayer;
    script.NoteLineStart(_lineData);
    // CompleteLine lifts this block again as its last step.
    script.BlockInput(true);

    Engine::Runtime& runtime = stage->GetRuntime();
    Engine::TweenLibrary& tweens = runtime.Extension<Engine::RuntimeTweens>().Library();
    m_sequence = tweens.CreateSequence();
    Engine::Camera* camera = stage->ForegroundCamera();

    UI::DialogBoxUIControl* box = script.GetOrCreateDialogInstance(_lineData.dialogTemplate);
    if (box != nullptr)
    {
        // Lines that share a box keep it as the current one; only a different box hides its
        // predecessor.
        if (box != script.CurDialog())
        {
            if (UI::DialogBoxUIControl* old = script.CurDialog())
                old->Owner().SetActive(false);
            script.CurDialog(box);
        }
        box->Owner().SetActive(true);
        box->SetTextAlignment(Engine::TextAnchor::MiddleCenter);
        // Set directly as well as by the tween, so the box does not show at its former alpha
        // before the first tween step.
        box->SetAlpha(0.0f);
        // The box can be destroyed while the fade is running, so the tween reaches it through a
        // weak handle.
        const Engine::WeakRef<UI::DialogBoxUIControl> fading = Engine::MakeWeakRef(box);
        m_sequence.Append(tweens
                              .ValueTo(0.0f, 1.0f, DIALOG_ANIM_IN_TIME,
                                       [fading](float alpha)
                                       {
                                           if (UI::DialogBoxUIControl* live = fading.Get())
                                               live->SetAlpha(alpha);
                                       })
                              .SetEase(Engine::Ease::OutCubic));
        box->SetLocalizedText(_lineData.textKey);
        box->SetSpeaker(GetLocalizedSpeakerName(_lineData.nameKey));
        box->SetSpeakerAlignment(Engine::TextAnchor::MiddleCenter);
    }

    // The lookups are used only as a pair. If either is missing, the look is built from the line's
    // variant alone.
    auto variant = GetPlayerAvatarVariantFunc && GetAvatarPartFunc
                       ? std::make_shared<const Avatar::AvatarVariantData>(
                             _lineData.avatarVariant, GetPlayerAvatarVariantFunc, GetAvatarPartFunc)
                       : std::make_shared<const Avatar::AvatarVariantData>(_lineData.avatarVariant);
    const auto mesh =
        script.GetOrCreateMesh(_lineData.meshTemplate, _lineData.nameKey, _lineData.meshOffsetPos,
                               _lineData.meshOffsetRot, _lineData.side, _lineData.npcAvatarId, std::move(variant));
    Engine::GameObject* model = mesh != nullptr ? mesh->Mesh() : nullptr;
    SimpleAnimationComponent* animator = nullptr;
    if (model != nullptr)
    {
        animator = &Core::MiscHelper::GetOrAddComponent<SimpleAnimationComponent>(*model);
        animator->Init();
        if (_lineData.idleAnimClip != nullptr)
            PlayLoopingAnimation(animator, _lineData.idleAnimClip, ANIM_BLEND_IN_TIME);
        // A speaker who already has the stage stays in place without a new slide; only the idle
        // clip above is started again.
        if (model != script.CurSpeakerObject())
        {
            if (Engine::GameObject* old = script.CurSpeakerObject())
                old->SetActive(false);
            script.CurSpeakerObject(model);
            Engine::Transform& speaker = model->GetTransform();
            // This puts the model at its final place, which is read back below as the slide's
            // target, so it has to come before the model is moved aside.
            stage->SetSpeakerMesh(speaker, _lineData.side, _lineData.meshOffsetPos, _lineData.meshOffsetRot);
            // Sideways is meant as the camera sees it, with the world's x axis as the fallback
            // when there is no camera.
            const Engine::Vector3 right = camera != nullptr
                                              ? camera->Owner().GetTransform().Rotation() * Engine::Vector3{1, 0, 0}
                                              : Engine::Vector3{1, 0, 0};
            const Engine::Vector3 place = speaker.Position();
            // The model starts one unit further out on its own side. With right = (1, 0, 0) and
            // place = (2, 0, 5), a right speaker starts at (3, 0, 5) and a left one at (1, 0, 5).
            const Engine::Vector3 from = _lineData.side == StageSide::Right ? place + right : place - right;
            speaker.SetPositionAndRotation(from, speaker.Rotation());
            // Joined rather than appended, so the slide runs during the fade and the two take 0.3
            // s together instead of 0.6 s.
            m_sequence.Join(
                Engine::Move(tweens, speaker, place, CHARACTER_ANIM_IN_TIME).SetEase(Engine::Ease::OutCubic));
        }
    }

    if (box != nullptr)
        if (Engine::Transform* anchor = stage->GetAnchorPoint(_lineData.side))
        {
            // The tail point lies two units from the anchor along the anchor's own up axis: an
            // unrotated anchor at (0, 0, 3) gives (0, 2, 3).
            const Engine::Vector3 up = anchor->Rotation() * Engine::Vector3{0, 1, 0};
            const Engine::Vector3 forward = model != nullptr
                                                ? model->GetTransform().Rotation() * Engine::Vector3{0, 0, 1}
                                                : Engine::Vector3{0, 0, 1};
            box->SetTailPositionDelayed(anchor->Position() + up * 2.0f, forward, camera);
        }

    // The model may go with the stage before the callback runs: it is reached again through a weak handle.
    const Engine::WeakRef<SimpleAnimationComponent> animatorRef = Engine::MakeWeakRef(animator);
    // Appended last, so it waits for the fade and the slide, or for whichever of them was added.
    // If the model has gone by then, CompleteLine gets null and skips the gesture.
    m_sequence.AppendCallback([this, animatorRef] { CompleteLine(animatorRef.Get()); });
    m_sequence.Play();
}

// Marks the line complete and releases the input without waiting for the gesture to finish, so
// IsLineComplete can be true well before the completion callback is invoked. That callback comes
// from the gesture's end hook, or directly when there is no gesture clip, no animator or the clip
// does not start.
void THCinematicLinePlayer::CompleteLine(SimpleAnimationComponent* animator)
{
    // Being public, this can be called apart from the sequence; the second flag keeps the gesture
    // and the completion from running twice.
    if (m_stopped || m_lineComplete)
        return;
    m_lineComplete = true;
    if (_lineData.gestureAnimClip != nullptr && animator != nullptr)
    {
        m_gesture = animator->PlayAnimationClip(_lineData.gestureAnimClip, nullptr, ANIM_BLEND_IN_TIME,
                                                SimpleAnimationComponentLayer::Default);
        if (m_gesture != nullptr)
        {
            const Engine::WeakRef<SimpleAnimationComponent> animatorRef = Engine::MakeWeakRef(animator);
            m_gesture->Events.OnAnimationEnd = [this, animatorRef]
            {
                if (m_stopped)
                    return;
                if (m_gesture != nullptr)
                    m_gesture->Events.OnAnimationEnd = nullptr;
                // The return to idle uses the longer blend, 0.75 s against 0.15 s on the way in.
                // An animator that has gone yields null, which PlayLoopingAnimation ignores.
                if (_lineData.idleAnimClip != nullptr)
                    PlayLoopingAnimation(animatorRef.Get(), _lineData.idleAnimClip, ANIM_BLEND_OUT_TIME);
                InvokeOnComplete(*this);
            };
        }
        else
        {
            InvokeOnComplete(*this);
        }
    }
    else
    {
        InvokeOnComplete(*this);
    }
    if (_scriptPlayer != nullptr)
        _scriptPlayer->BlockInput(false);
}

void THCinematicLinePlayer::PlayLoopingAnimation(SimpleAnimationComponent* animator, const AnimationClipRef& clip,
                                                 float blendTime)
{
    if (animator == nullptr || clip == nullptr)
        return;
    auto played = animator->PlayAnimationClip(clip, nullptr, blendTime, SimpleAnimationComponentLayer::Default);
    if (played == nullptr)
        return;
    // The hook is stored in the clip data itself, so a shared pointer captured there would make
    // the data own itself and never be freed.
    const std::weak_ptr<Animation::Playback::AnimationClipData> loop = played;
    played->Events.OnAnimationEnd = [loop]
    {
        if (const auto live = loop.lock())
            live->SetTime(0.0f);
    };
}

std::string THCinematicLinePlayer::GetLocalizedSpeakerName(const std::string& speakerId)
{
    // Uses the dialogue canvas's own lookup, so a speaker has the same shown name in both places.
    return Actors::DialogCanvasActor::GetLocalizedSpeakerName(speakerId);
}

} // namespace Ruvadi::Cinematics

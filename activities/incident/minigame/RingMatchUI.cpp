/*
 * Shows the ring match and passes on the player's taps, driven almost wholly by events. The
 * configuration event builds hidden zones and a moving ring and starts the asset loads; when the
 * last counted load has ended, the display reports ready once. The start event then shows the
 * zones and the introduction, ring starts and ends switch the tap button, and each score shows its
 * feedback. Update only advances the two fades. Load callbacks can outlive the display, so they
 * check m_life first, and whatever they keep is released in OnDestroy.
 */
#include "activities/incident/minigame/RingMatchUI.h"

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/minigame/DrawScalingImage.h"
#include "activities/incident/minigame/DrawScalingRing.h"
#include "activities/incident/minigame/ImageSizeHelper.h"
#include "activities/incident/minigame/RequiredTemplate.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/core/ColorDataExtensions.h"
#include "protocol/core/Vector2DataExtensions.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "ui/controls/RingDrawerUI.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"

#include <cmath>
#include <utility>

namespace Ruvadi::Activities::Incident
{

namespace
{

using Protos::Gmt::AccuracyRangeProto;
using Protos::Gmt::SuccessType;

constexpr double kTextFadeSeconds = 1.0;

// A colour that does not convert becomes white, so a bad value in a template does not stop the
// set-up.
Engine::Color ColorOf(Protos::Common::ColorData color)
{
    const auto converted = Protos::Common::ConvertToColor(color);
    if (!converted)
        return Engine::Color::White();
    const auto& rgba = converted.Value();
    return {rgba.R, rgba.G, rgba.B, rgba.A};
}

// The canvas group of the text's parent: the backing panel that fades and hides with the text, when it has one.
Engine::CanvasGroup* BackingOf(const Engine::Graphic& graphic)
{
    const Engine::Transform* parent = graphic.Owner().GetTransform().Parent();
    return parent != nullptr ? parent->Owner().GetComponent<Engine::CanvasGroup>() : nullptr;
}

Engine::Runtime* LiveRuntime()
{
    return Core::Singleton<Engine::Runtime>::Get(); // none: a display without an engine loads nothing
}

} // namespace

const Core::LogGroup& RingMatchUI::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("incidents.ring_match_ui", Core::LogLevel::Error);
    return s_log;
}

// Returns the first display in the engine's object order. One that has called DestroySelf is
// passed over, even if the engine still lists its object.
RingMatchUI* RingMatchUI::FindLive(const Engine::Runtime& runtime)
{
    for (Engine::GameObject* object : runtime.AllObjects())
        if (auto* ui = object->GetComponent<RingMatchUI>(); ui != nullptr && !ui->_markForDeletion)
            return ui;
    return nullptr;
}

void RingMatchUI::Awake()
{
    _chList.Move(
        Core::StaticCh<EvtStartRingMovement>::Subscribe([this](const EvtStartRingMovement&) { EnablePlayerInput(); }));
    _chList.Move(Core::StaticCh<EvtConfigRingMatchMiniGame>::Subscribe([this](const EvtConfigRingMatchMiniGame& evt)
                                                                       { InstanceUI(evt); }));
    _chList.Move(
        Core::StaticCh<EvtRingMatchStart>::Subscribe([this](const EvtRingMatchStart& evt) { StartIntroduction(evt); }));
    _chList.Move(Core::StaticCh<EvtRingMatchFinishIntro>::Subscribe([this](const EvtRingMatchFinishIntro&)
                                                                    { HideIntroduction(); }));
    _chList.Move(Core::StaticCh<Activities::Events::EvtMiniGameEnd>::Subscribe(
        [this](const Activities::Events::EvtMiniGameEnd&) { HideUI(); }));
    _chList.Move(Core::StaticCh<EvtFinishRingMovement>::Subscribe([this](const EvtFinishRingMovement&)
                                                                  { DisablePlayerInput(); }));
    _chList.Move(
        Core::StaticCh<EvtRingMatchStart>::Subscribe([this](const EvtRingMatchStart&) { ShowAccuracyZones(); }));
    _chList.Move(Core::StaticCh<EvtResolveRingMatchSuccessType>::Subscribe(
        [this](const EvtResolveRingMatchSuccessType& evt) { ShowSuccessText(evt); }));
    // Both options are read once, here; changing them after Awake subscribes or unsubscribes
    // nothing.
    if (_showPointsGained)
        _chList.Move(Core::StaticCh<Activities::Events::EvtCumulativePointsUpdate>::Subscribe(
            [this](const Activities::Events::EvtCumulativePointsUpdate& evt)
            { DisplayPointsScored(evt.TotalPoints); }));
    if (_showStarsEarned)
        _chList.Move(Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Subscribe(
            [this](const UI::Framework::EvtMiniGameStarsUpdate& evt) { DisplayStarsEarned(evt.StarsEarned); }));
    // Until this exists, ScreenPoint and the size calculations pass template units through
    // unscaled.
    _helper.emplace(_referenceResolution);
}

Engine::Vector2 RingMatchUI::ScreenPoint(const Protos::Common::Vector2Data& point) const
{
    return _helper ? _helper->GetFixedScreenPoint(point) : Engine::Vector2{point.X, point.Y};
}

void RingMatchUI::InstanceUI(const EvtConfigRingMatchMiniGame& evt)
{
    m_targetRadius = evt.Config.TargetRingRadius;
    const ZoneLayout layout = ZoneLayoutOf(evt);
    Engine::Runtime* runtime = LiveRuntime();
    // Holds back the ready event during set-up. If the first load completed at once, the counters
    // would read 1 of 1 and the display would report ready before the other assets had been
    // requested.
    m_setUpDone = false;
    ShowBands(evt, layout, runtime);
    MakeMovingRing(evt, runtime);
    // Line zones are created visible and are hidden here until the match starts. Zone pictures can
    // arrive later, so PlaceZonePicture hides those itself.
    HideUI();
    m_setUpDone = true;
    // Needed when nothing is left to load: with 0 of 0 assets, or with all loads already done, no
    // later arrival would send the ready event.
    CheckReady();
}

// Carries the origin in two forms: unscaled for zones drawn as lines, and as a screen point for
// pictures. The picture size is a diameter, so a target radius of 300 gives 600 units before
// scaling. The values are listed in the field order of ZoneLayout.
RingMatchUI::ZoneLayout RingMatchUI::ZoneLayoutOf(const EvtConfigRingMatchMiniGame& evt) const
{
    const auto& config = evt.Config;
    const float target = config.TargetRingRadius;
    const auto origin = Protos::Common::ConvertToVector2(*config.Origin);
    return {target,
            config.Width,
            {origin.X, origin.Y},
            ScreenPoint(*config.Origin),
            _helper ? _helper->GetFixedPixelValueFromWidth(2.0f * target) : 2.0f * target};
}

void RingMatchUI::ShowBands(const EvtConfigRingMatchMiniGame& evt, const ZoneLayout& layout, Engine::Runtime* runtime)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no band draws a zone
    if (templates == nullptr)
        return;
    for (const auto& id : evt.Config.RefArAccuracyData)
    {
        auto found = RequiredTemplate<AccuracyRangeProto>(*templates, id);
        // One missing band does not stop the rest: it is logged and skipped.
        if (!found)
        {
            Log().Error("ring match band {0}: {1}; it draws nothing", id, found.Error().Message);
            continue;
        }
        const AccuracyRangeProto& band = **found;
        // The target band is recognised by comparing the whole record, and this test comes first,
        // so a Good band that is also the target is drawn as the target. Other bands get no zone
        // but can still have an effect.
        if (band == evt.TargetZone)
            ShowTargetZone(band, layout);
        else if (band.SuccessType == SuccessType::Good)
            ShowGoodZone(band, layout);
        if (!band.U3DRefVfxSpawnedOnSuccess.empty() && runtime != nullptr)
            LoadBandEffect(band, layout.OriginOnScreen, runtime);
    }
}

void RingMatchUI::ShowTargetZone(const AccuracyRangeProto& band, const ZoneLayout& layout)
{
    if (band.U3DRefAccuracySprite.empty())
    {
        if (Engine::GameObject* zone = DrawRingZone(_targetRingOverlay, layout.Target, layout.Width, layout.Origin))
        {
            zone->GetTransform().SetSiblingIndex(static_cast<int>(band.SuccessType));
            _targetZoneUsed = zone;
        }
        return;
    }
    // The layout is captured by value, because the load may finish after this call and its
    // arguments are gone.
    LoadSprite(
        band.U3DRefAccuracySprite,
        [this, layout](Engine::Sprite* sprite)
        { PlaceZonePicture(_targetCircleOverlay, _targetZoneUsed, sprite, layout); },
        true);
}

void RingMatchUI::ShowGoodZone(const AccuracyRangeProto& band, const ZoneLayout& layout)
{
    if (!band.U3DRefAccuracySprite.empty())
    {
        LoadSprite(
            band.U3DRefAccuracySprite,
            [this, layout](Engine::Sprite* sprite)
            { PlaceZonePicture(_normalCircleOverlay, _normalZoneUsed, sprite, layout); },
            true);
        return;
    }
    // The band T - V to T + V; a range wider than the target radius is a disc from the centre.
    const float target = layout.Target;
    const float range = band.ValidRange;
    // With a target of 200, a range of 50 gives a ring of radius 200 and width 100, covering 150
    // to 250. A range of 300 would reach below zero, so it becomes radius 250 and width 500,
    // covering 0 to 500.
    const bool disc = range > target;
    if (Engine::GameObject* zone = DrawRingZone(_normalRingOverlay, disc ? (target + range) / 2.0f : target,
                                                disc ? target + range : 2.0f * range, layout.Origin))
    {
        zone->GetTransform().SetSiblingIndex(1);
        _normalZoneUsed = zone;
    }
}

// Returns null without an overlay or an engine, and the callers then leave their zone slot empty.
// An overlay that has no RingDrawerUI is still returned, with nothing drawn on it by this method.
Engine::GameObject* RingMatchUI::DrawRingZone(const std::shared_ptr<const Engine::ObjectTemplate>& overlay,
                                              float radius, float width, Engine::Vector2 centre)
{
    Engine::Runtime* rt = LiveRuntime();
    if (overlay == nullptr || rt == nullptr)
        return nullptr;
    auto camera = LineRendererCamera();
    Engine::GameObject& zone = overlay->Instantiate(*rt, camera != nullptr ? &camera->Owner().GetTransform() : nullptr);
    if (auto* ring = zone.GetComponent<UI::Controls::RingDrawerUI>())
    {
        ring->Configure(camera);
        ring->DrawRing(radius, width, centre);
    }
    return &zone;
}

void RingMatchUI::PlaceZonePicture(const std::shared_ptr<const Engine::ObjectTemplate>& overlay,
                                   Engine::ObjectRef& slot, Engine::Sprite* sprite, const ZoneLayout& layout)
{
    Engine::Runtime* rt = LiveRuntime();
    Engine::GameObject* parent = _staticCanvas.Get();
    if (overlay == nullptr || rt == nullptr || parent == nullptr)
        return;
    Engine::GameObject& zone = overlay->Instantiate(*rt, &parent->GetTransform());
    if (auto* helper = zone.GetComponent<ImageSizeHelper>())
    {
        helper->SetPosition(layout.OriginOnScreen.x, layout.OriginOnScreen.y);
        helper->AssignImage(sprite);
        helper->SetSize(layout.DiameterPixels, layout.DiameterPixels);
    }
    // Stays hidden until ShowAccuracyZones. Zone pictures count towards readiness, so an owner
    // that waits for the ready event starts the match with them in place.
    zone.SetActive(false);
    slot = &zone;
}

void RingMatchUI::LoadBandEffect(const AccuracyRangeProto& band, Engine::Vector2 originOnScreen,
                                 Engine::Runtime* runtime)
{
    // Counted before the load starts, so that its arrival can never be counted ahead of its
    // request.
    RequestAsset();
    auto load = runtime->Content().InstantiateAsync(band.U3DRefVfxSpawnedOnSuccess, nullptr, false);
    const SuccessType type = band.SuccessType;
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life), runtime, type, originOnScreen,
         address = band.U3DRefVfxSpawnedOnSuccess](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            Engine::GameObject* effect =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            // The display is gone, so no member may be touched here. The instance is handed back
            // through the captured runtime, since no OnDestroy will release it any more.
            if (life.expired())
            {
                if (effect != nullptr)
                    runtime->Content().ReleaseInstance(*effect);
                return;
            }
            if (effect == nullptr)
                Log().Warning("band effect {0} did not load: {1}", address, done.Error());
            else
                PlaceBandEffect(*effect, type, originOnScreen, runtime);
            // A failed load counts as arrived too; otherwise one bad address would keep the match
            // from ever starting.
            AssetArrived();
        });
}

void RingMatchUI::PlaceBandEffect(Engine::GameObject& effect, SuccessType type, Engine::Vector2 originOnScreen,
                                  Engine::Runtime* runtime)
{
    // The release goes through a weak reference, because the effect may already have been
    // destroyed along with its parent canvas.
    KeepHandle(
        [runtime, ref = Engine::ObjectRef(&effect)]
        {
            if (Engine::GameObject* live = ref.Get())
                runtime->Content().ReleaseInstance(*live);
        });
    if (Engine::GameObject* parent = _dynamicCanvas.Get())
        effect.GetTransform().SetParent(&parent->GetTransform());
    // Set after the parent, since a local position is relative to it.
    effect.GetTransform().LocalPosition = {originOnScreen.x, originOnScreen.y, 0.0f};
    effect.SetActive(true);
    // A second effect for the same success type takes over this entry; the earlier one is no
    // longer played but is still released at the end.
    _accuracyToVFXMap[type] = Engine::MakeWeakRef(effect.GetComponent<Engine::ParticleSystem>());
    // One subscription serves all effects. Subscribing for each would play the matching effect
    // several times per ring.
    if (_usingAccuracyVfx)
        return;
    _usingAccuracyVfx = true;
    _chList.Move(Core::StaticCh<EvtResolveRingMatchSuccessType>::Subscribe(
        [this](const EvtResolveRingMatchSuccessType& resolved) { PlayAccuracyVFX(resolved); }));
}

void RingMatchUI::MakeMovingRing(const EvtConfigRingMatchMiniGame& evt, Engine::Runtime* runtime)
{
    if (runtime == nullptr)
        return;
    if (evt.Config.U3DRefMovingRingSprite.empty())
        MakeLineMovingRing(*runtime);
    else
        MakeSpriteMovingRing(evt, *runtime);
}

void RingMatchUI::MakeLineMovingRing(Engine::Runtime& runtime)
{
    if (_movingRing == nullptr)
        return;
    auto camera = LineRendererCamera();
    Engine::GameObject& ring =
        _movingRing->Instantiate(runtime, camera != nullptr ? &camera->Owner().GetTransform() : nullptr);
    if (auto* line = ring.GetComponent<DrawScalingRing>())
        line->Configure(camera, _playerInput.Get());
    m_movingRingObject = &ring;
}

void RingMatchUI::MakeSpriteMovingRing(const EvtConfigRingMatchMiniGame& evt, Engine::Runtime& runtime)
{
    if (_movingCircle == nullptr)
        return;
    const auto& config = evt.Config;
    Engine::GameObject* parent = _dynamicCanvas.Get();
    Engine::GameObject& circle =
        _movingCircle->Instantiate(runtime, parent != nullptr ? &parent->GetTransform() : nullptr);
    // Stored before the load starts, because the callback finds the circle through this reference
    // and stops if it has been destroyed meanwhile.
    m_movingRingObject = &circle;
    // The colours and the radius are worked out now and captured by value, as the event does not
    // outlive this call.
    const Engine::Color initial = ColorOf(config.InitialColor);
    const Engine::Color targetColor = ColorOf(config.TargetZoneColor);
    const float target = config.TargetRingRadius;
    LoadSprite(
        config.U3DRefMovingRingSprite,
        [this, initial, targetColor, target](Engine::Sprite* sprite)
        {
            Engine::GameObject* ring = m_movingRingObject.Get();
            if (ring == nullptr)
                return;
            if (auto* image = ring->GetComponent<DrawScalingImage>())
                image->Configure(sprite, _playerInput.Get(), initial, targetColor, target);
            ring->SetActive(false);
        },
        true);
}

void RingMatchUI::RequestAsset()
{
    ++_assetsRequiredForLoading;
}

void RingMatchUI::AssetArrived()
{
    ++_assetsLoaded;
    CheckReady();
}

// Runs after set-up and after each counted arrival. With a target picture, one band effect and a
// moving ring picture, three assets are required: at two it waits, at the third it sends. The flag
// m_readySent is never cleared, so a display reports ready at most once in its life.
void RingMatchUI::CheckReady()
{
    if (!m_setUpDone || m_readySent || _assetsLoaded < _assetsRequiredForLoading)
        return;
    // Set before sending, so that a handler that leads back here cannot send the event twice.
    m_readySent = true;
    Core::StaticCh<EvtRingMatchUIInstanced>::Send({});
}

void RingMatchUI::KeepHandle(std::function<void()> release)
{
    _assetHandles.push_back(std::move(release));
}

// Calls done only with a sprite that loaded. Set counts for pictures the match must wait for; the
// introduction and feedback pictures are requested during play and pass false. Without an engine
// nothing is requested or counted.
void RingMatchUI::LoadSprite(const std::string& address, std::function<void(Engine::Sprite*)> done, bool counts)
{
    Engine::Runtime* runtime = LiveRuntime();
    if (runtime == nullptr)
        return;
    if (counts)
        RequestAsset();
    auto load = runtime->Content().LoadAsync<Engine::Sprite>(address);
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life), done = std::move(done), counts,
         address](const Engine::AsyncOperationHandle<Engine::Sprite>& loaded)
        {
            // As with the effects, a display that is gone releases the load here and touches
            // nothing of its own.
            if (life.expired())
            {
                loaded.Release();
                return;
            }
            Engine::Sprite* sprite =
                loaded.Status() == Engine::AsyncOperationStatus::Succeeded ? loaded.Result() : nullptr;
            if (sprite == nullptr)
                Log().Warning("ring match picture {0} did not load: {1}; nothing shows in its place", address,
                              loaded.Error());
            // The handle is kept after a failed load as well, and is released with the others in
            // OnDestroy.
            KeepHandle([loaded] { loaded.Release(); });
            if (sprite != nullptr)
                done(sprite);
            // Comes after done, so the ready event is not sent before the last picture has been
            // placed.
            if (counts)
                AssetArrived();
        });
}

// Made on first use and then shared by the line zones and the line moving ring. If the made camera
// is destroyed, the weak reference comes back empty and the next call makes another. Null when
// there is no camera template or no engine; callers then create their objects without a parent.
std::shared_ptr<Engine::Camera> RingMatchUI::LineRendererCamera()
{
    if (Engine::GameObject* made = _instancedCamera.Get())
        return made->GetComponentShared<Engine::Camera>();
    Engine::Runtime* runtime = LiveRuntime();
    if (_lineRendererCamera == nullptr || runtime == nullptr)
        return nullptr;
    Engine::GameObject& camera = _lineRendererCamera->Instantiate(*runtime, &Owner().GetTransform());
    _instancedCamera = &camera;
    return camera.GetComponentShared<Engine::Camera>();
}

void RingMatchUI::ShowAccuracyZones()
{
    for (Engine::ObjectRef* zone : {&_normalZoneUsed, &_targetZoneUsed})
        if (Engine::GameObject* object = zone->Get())
            object->SetActive(true);
}

void RingMatchUI::StartIntroduction(const EvtRingMatchStart& evt)
{
    if (!evt.IntroFadingSprite || evt.IntroFadingSprite->U3DRefSprite.empty())
    {
        if (Engine::Text* text = _debugText.Get())
            SetFadingText(_introText, *text);
        return;
    }
    // The record is copied into the callback, because the event ends before the picture arrives.
    LoadSprite(
        evt.IntroFadingSprite->U3DRefSprite,
        [this, record = *evt.IntroFadingSprite](Engine::Sprite* sprite)
        {
            if (Engine::Image* image = _imageFeedback.Get())
                StartFadingImage(record, sprite, *image);
        },
        false);
}

// The introduction and the score feedback share the same text and image, so this also clears
// feedback that is still showing. Both fades stop, or Update would go on changing the opacity of
// hidden elements.
void RingMatchUI::HideIntroduction()
{
    if (Engine::Text* text = _debugText.Get())
    {
        text->Owner().SetActive(false);
        if (Engine::CanvasGroup* backing = BackingOf(*text))
            (void)backing->SetAlpha(0.0f);
    }
    if (Engine::Image* image = _imageFeedback.Get())
        image->Owner().SetActive(false);
    m_textFade.Running = false;
    m_imageFade.Running = false;
}

void RingMatchUI::ShowSuccessText(const EvtResolveRingMatchSuccessType& evt)
{
    const auto& feedback = evt.Accuracy.AccuracyFeedbackData;
    // Without a feedback picture, the name of the success type is shown as text instead.
    if (!feedback.HasValue() || feedback->U3DRefSprite.empty())
    {
        if (Engine::Text* text = _debugText.Get())
            SetFadingText(std::string(Protocol::EnumName(evt.Accuracy.SuccessType)), *text);
        return;
    }
    LoadSprite(
        feedback->U3DRefSprite,
        [this, record = *feedback](Engine::Sprite* sprite)
        {
            if (Engine::Image* image = _imageFeedback.Get())
                StartFadingImage(record, sprite, *image);
        },
        false);
}

void RingMatchUI::PlayAccuracyVFX(const EvtResolveRingMatchSuccessType& evt)
{
    // The stand-in's particle systems have no emission shape, so the effect plays at its authored size.
    const auto found = _accuracyToVFXMap.find(evt.Accuracy.SuccessType);
    // A success type without a loaded effect plays nothing, and an effect destroyed since then is
    // skipped.
    if (found != _accuracyToVFXMap.end())
        if (Engine::ParticleSystem* effect = found->second.Get())
            effect->Play();
}

void RingMatchUI::DisplayPointsScored(int totalPoints)
{
    if (Engine::Text* text = _pointsGained.Get())
    {
        text->Owner().SetActive(true);
        text->SetText("Points: " + std::to_string(totalPoints));
    }
}

void RingMatchUI::DisplayStarsEarned(int starsEarned)
{
    if (Engine::Text* text = _starsEarned.Get())
    {
        text->Owner().SetActive(true);
        text->SetText("Stars: " + std::to_string(starsEarned));
    }
}

void RingMatchUI::EnablePlayerInput()
{
    if (Engine::Button* button = _playerInput.Get())
        button->SetInteractable(true);
}

void RingMatchUI::DisablePlayerInput()
{
    // The end of a ring that a new ring superseded reaches the display after the new ring's start: the tap stays
    // on while a ring still moves.
    if (const IRingMatchMovingRing* ring = MovingRing(); ring != nullptr && ring->CurrentRadius().has_value())
        return;
    if (Engine::Button* button = _playerInput.Get())
        button->SetInteractable(false);
}

// Used both at the end of set-up and at the end of the game. It leaves the moving ring and the
// points and stars texts as they are.
void RingMatchUI::HideUI()
{
    for (Engine::ObjectRef* zone : {&_normalZoneUsed, &_targetZoneUsed})
        if (Engine::GameObject* object = zone->Get())
            object->SetActive(false);
    if (Engine::Button* button = _playerInput.Get())
        button->SetInteractable(false);
    HideIntroduction();
}

void RingMatchUI::DestroySelf()
{
    // Marked before the engine is asked to destroy the object, so that from here on FindLive
    // passes over this display and a picture that still arrives starts no fade.
    _markForDeletion = true;
    if (Engine::Runtime* runtime = LiveRuntime())
        runtime->Destroy(Owner());
}

// The ring is either a line or a picture, depending on which set-up made it. The line component is
// looked for first; the result is null when there is no ring or it has neither component.
IRingMatchMovingRing* RingMatchUI::MovingRing() const
{
    Engine::GameObject* object = m_movingRingObject.Get();
    if (object == nullptr)
        return nullptr;
    if (auto* line = object->GetComponent<DrawScalingRing>())
        return line;
    return object->GetComponent<DrawScalingImage>();
}

std::optional<float> RingMatchUI::CurrentRingRadius() const
{
    const IRingMatchMovingRing* ring = MovingRing();
    return ring != nullptr ? ring->CurrentRadius() : std::nullopt;
}

// Goes through the button, so a tap is refused exactly when the player's own would be: between
// rings, before the first one and after the game.
bool RingMatchUI::Tap()
{
    Engine::Button* button = _playerInput.Get();
    if (button == nullptr || !button->IsInteractable())
        return false;
    button->Press();
    return true;
}

void RingMatchUI::SetFadingText(const std::string& text, Engine::Text& textField)
{
    textField.SetText(text);
    // An earlier fade leaves the text, or its backing panel, at opacity 0, so both are restored
    // before the new text can be seen.
    textField.CrossFadeAlpha(1.0f, 0.0f);
    textField.Owner().SetActive(true);
    if (Engine::CanvasGroup* backing = BackingOf(textField))
        (void)backing->SetAlpha(1.0f);
    // Replaces any fade in progress. With no hold, the text starts fading at once: after 0.25
    // seconds its opacity is 0.75.
    m_textFade = {.Running = true, .Hold = 0.0, .Duration = kTextFadeSeconds, .Elapsed = 0.0};
}

void RingMatchUI::StartFadingImage(const Protos::Common::FadingSpriteProto& record, Engine::Sprite* sprite,
                                   Engine::Image& image)
{
    // The old fade stops first, so it cannot go on dimming the new picture.
    m_imageFade.Running = false;
    if (_markForDeletion)
        return;
    if (auto* rect = image.Owner().GetComponent<Engine::RectTransform>())
    {
        ImageSizeHelper::PlaceAtScreenPoint(*rect, ScreenPoint(*record.Origin));
        const auto given = Protos::Common::ConvertToVector2(*record.Size);
        const Engine::Vector2 size = _helper ? Engine::Vector2{_helper->GetFixedPixelValueFromWidth(given.X),
                                                               _helper->GetFixedPixelValueFromHeight(given.Y)}
                                             : Engine::Vector2{given.X, given.Y};
        (void)rect->SetSizeDelta(size);
    }
    image.SetPreserveAspect(record.PreserveAspectRatio);
    image.SetSprite(sprite);
    (void)image.SetColor(ColorOf(record.Color));
    image.CrossFadeAlpha(1.0f, 0.0f);
    image.Owner().SetActive(true);
    // Negative, infinite and NaN times become 0, which means no hold or an immediate
    // disappearance.
    const auto seconds = [](float value)
    {
        return std::isfinite(value) && value > 0.0f ? double(value) : 0.0;
    };
    m_imageFade = {.Running = true,
                   .Hold = seconds(record.DisplayDuration),
                   .Duration = seconds(record.FadeOutDuration),
                   .Elapsed = 0.0};
}

// Opacity stays as it is during the hold and then falls in a straight line. With a hold of 2
// seconds and a duration of 0.5, an elapsed 2.25 gives a share of 0.5 and opacity 0.5; at 2.5 it
// reaches 0 and the fade stops. While the graphic is missing, the fade does not advance.
void RingMatchUI::StepFade(Fade& fade, Engine::Graphic* graphic, double seconds)
{
    if (!fade.Running || graphic == nullptr)
        return;
    fade.Elapsed += seconds;
    const double fading = fade.Elapsed - fade.Hold;
    if (fading < 0.0)
        return;
    // A zero duration counts as complete as soon as the hold is over, which also avoids dividing
    // by zero.
    const double share = fade.Duration > 0.0 ? std::min(fading / fade.Duration, 1.0) : 1.0;
    const auto alpha = static_cast<float>(1.0 - share);
    // With a backing panel only the group's opacity changes, and the graphic fades along with it;
    // dimming both would make it fade too fast.
    if (Engine::CanvasGroup* backing = BackingOf(*graphic))
        (void)backing->SetAlpha(alpha);
    else
        graphic->CrossFadeAlpha(alpha, 0.0f);
    if (share >= 1.0)
        fade.Running = false; // the graphic stays shown at opacity 0
}

void RingMatchUI::Update()
{
    const Engine::Runtime* runtime = LiveRuntime();
    // Without an engine no time passes for the fades.
    const double seconds = runtime != nullptr ? runtime->DeltaSeconds() : 0.0;
    StepFade(m_textFade, _debugText.Get(), seconds);
    StepFade(m_imageFade, _imageFeedback.Get(), seconds);
}

void RingMatchUI::OnDestroy()
{
    _markForDeletion = true;
    _chList.Dispose();
    // The callbacks hold only weak references to m_life, so this reset marks the display as gone
    // for every load still pending. It comes before the releases, so that no late callback adds a
    // handle to the list being emptied.
    m_life.reset();
    for (auto& release : _assetHandles)
        release();
    _assetHandles.clear();
}

} // namespace Ruvadi::Activities::Incident

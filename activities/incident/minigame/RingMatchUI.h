#pragma once
// The ring match's overlay: it builds itself from the rules' configure event (the target and Good zones around the
// ring centre, a band effect per band that has one, and the moving ring: the drawn line ring when the template has
// no ring sprite, else the sprite ring), reports ready (EvtRingMatchUIInstanced) once every asset its set-up asked
// for has arrived or failed, shows the introduction and the per-ring feedback (a picture when the band's record
// has one, else the band's name as a fading text), makes the tap button interactable only while a ring moves, and
// hides itself at the game's end. It never scores: the moving ring reports each ring's end. Template positions
// and sizes are on the 1125 x 2436 reference screen; its canvases are in screen pixels. Its owner (the mini-game
// action's driver, or RingMatchTester) destroys it with DestroySelf. Main thread only.
//
//     auto& ui = root.AddComponent<RingMatchUI>();   // the fields bound by the display's template
//     ... Core::StaticCh<EvtConfigRingMatchMiniGame>::Send(...) builds it
//     if (auto r = ui.CurrentRingRadius(); r && *r <= ui.TargetRingRadius()) ui.Tap();   // a scripted tap

#include "activities/incident/minigame/IRingMatchMovingRing.h"
#include "core/ChList.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "protocol/core/FadingSprite.msg.h"
#include "protocol/heroes/AccuracyRange.msg.h"
#include "ui/framework/controls/UIScalingHelper.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Button;
class Camera;
class Graphic;
class Image;
class ObjectTemplate;
class ParticleSystem;
class Runtime;
class Sprite;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

struct EvtConfigRingMatchMiniGame;
struct EvtResolveRingMatchSuccessType;
struct EvtRingMatchStart;

class RingMatchUI final : public Engine::Component
{
public:
    // "incidents.ring_match_ui", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The live display among the runtime's objects, or null.
    [[nodiscard]] static RingMatchUI* FindLive(const Engine::Runtime& runtime);

    // Authored fields, bound by the display's template.
    Engine::Vector2 _referenceResolution{1125.0f, 2436.0f};
    std::string _introText = "Get Ready!";
    Engine::ObjectRef _dynamicCanvas;
    Engine::ObjectRef _staticCanvas;
    Engine::WeakRef<Engine::Text> _debugText;
    Engine::WeakRef<Engine::Image> _imageFeedback;
    Engine::WeakRef<Engine::Button> _playerInput;
    std::shared_ptr<const Engine::ObjectTemplate> _lineRendererCamera;
    std::shared_ptr<const Engine::ObjectTemplate> _movingRing;
    std::shared_ptr<const Engine::ObjectTemplate> _movingCircle;
    std::shared_ptr<const Engine::ObjectTemplate> _normalCircleOverlay;
    std::shared_ptr<const Engine::ObjectTemplate> _targetCircleOverlay;
    std::shared_ptr<const Engine::ObjectTemplate> _normalRingOverlay;
    std::shared_ptr<const Engine::ObjectTemplate> _targetRingOverlay;
    bool _showPointsGained = false;
    bool _showStarsEarned = false;
    Engine::WeakRef<Engine::Text> _pointsGained;
    Engine::WeakRef<Engine::Text> _starsEarned;

    // Subscribes its handlers (the points and stars texts only when shown) and makes the scaling helper.
    void Awake() override;
    // The fading text and picture.
    void Update() override;
    // Ends the subscriptions, releases every load it kept and marks it for deletion.
    void OnDestroy() override;

    void InstanceUI(const EvtConfigRingMatchMiniGame& evt);
    void StartIntroduction(const EvtRingMatchStart& evt);
    void HideIntroduction();
    void ShowAccuracyZones();
    void ShowSuccessText(const EvtResolveRingMatchSuccessType& evt);
    void PlayAccuracyVFX(const EvtResolveRingMatchSuccessType& evt);
    void DisplayPointsScored(int totalPoints);
    void DisplayStarsEarned(int starsEarned);
    void EnablePlayerInput();
    void DisablePlayerInput();
    void HideUI();
    // Destroys the display's object (at the end of the frame).
    void DestroySelf();

    // The camera the line rings are drawn through: made on first use, as a child of the display.
    [[nodiscard]] std::shared_ptr<Engine::Camera> LineRendererCamera();

    // The moving ring's radius now (template units); nothing while no ring moves.
    [[nodiscard]] std::optional<float> CurrentRingRadius() const;
    [[nodiscard]] float TargetRingRadius() const { return m_targetRadius; }
    // Presses the tap button when it is interactable; false otherwise.
    bool Tap();

    [[nodiscard]] bool IsReady() const { return m_readySent; }
    [[nodiscard]] int AssetsLoaded() const { return _assetsLoaded; }
    [[nodiscard]] int AssetsRequiredForLoading() const { return _assetsRequiredForLoading; }
    [[nodiscard]] Engine::GameObject* NormalZone() const { return _normalZoneUsed.Get(); }
    [[nodiscard]] Engine::GameObject* TargetZone() const { return _targetZoneUsed.Get(); }
    [[nodiscard]] IRingMatchMovingRing* MovingRing() const;
    [[nodiscard]] bool UsesAccuracyVfx() const { return _usingAccuracyVfx; }
    [[nodiscard]] bool IsMarkedForDeletion() const { return _markForDeletion; }

    // Starts the fading text: the text at opacity 1 at once, then down to 0 over 1 second of game time.
    void SetFadingText(const std::string& text, Engine::Text& textField);
    // Starts the fading picture of a record on the image (a running one stops first; none once marked for
    // deletion).
    void StartFadingImage(const Protos::Common::FadingSpriteProto& record, Engine::Sprite* sprite,
                          Engine::Image& image);

private:
    // One fading graphic: the seconds it stays at opacity 1, then the seconds it fades over.
    struct Fade
    {
        bool Running = false;
        double Hold = 0.0;
        double Duration = 0.0;
        double Elapsed = 0.0;
    };

    // Where the set-up puts the zones: the target ring's radius and the ring width (template units), the ring
    // centre in template units and on the screen, and the target ring's diameter in screen pixels.
    struct ZoneLayout
    {
        float Target = 0.0f;
        float Width = 0.0f;
        Engine::Vector2 Origin;
        Engine::Vector2 OriginOnScreen;
        float DiameterPixels = 0.0f;
    };

    // The steps of InstanceUI, in its order.
    [[nodiscard]] ZoneLayout ZoneLayoutOf(const EvtConfigRingMatchMiniGame& evt) const;
    // The zone and the effect of each band the configuration lists; nothing without the templates.
    void ShowBands(const EvtConfigRingMatchMiniGame& evt, const ZoneLayout& layout, Engine::Runtime* runtime);
    // The target band's zone: the drawn line ring, or the band's picture once loaded.
    void ShowTargetZone(const Protos::Gmt::AccuracyRangeProto& band, const ZoneLayout& layout);
    // The Good band's zone: the band's picture once loaded, or the drawn line ring (a disc when it is wider).
    void ShowGoodZone(const Protos::Gmt::AccuracyRangeProto& band, const ZoneLayout& layout);
    // A line ring drawn through the line camera; null without the overlay or an engine.
    Engine::GameObject* DrawRingZone(const std::shared_ptr<const Engine::ObjectTemplate>& overlay, float radius,
                                     float width, Engine::Vector2 centre);
    // A zone's picture on the static canvas, hidden until the introduction shows the zones; kept in slot.
    void PlaceZonePicture(const std::shared_ptr<const Engine::ObjectTemplate>& overlay, Engine::ObjectRef& slot,
                          Engine::Sprite* sprite, const ZoneLayout& layout);
    // Loads the band's success effect; it counts towards being ready.
    void LoadBandEffect(const Protos::Gmt::AccuracyRangeProto& band, Engine::Vector2 originOnScreen,
                        Engine::Runtime* runtime);
    // A loaded band effect at the ring centre on the dynamic canvas, played on its band's rings from then on.
    void PlaceBandEffect(Engine::GameObject& effect, Protos::Gmt::SuccessType type, Engine::Vector2 originOnScreen,
                         Engine::Runtime* runtime);
    // The moving ring: the drawn line ring when the configuration has no ring sprite, else the sprite ring.
    void MakeMovingRing(const EvtConfigRingMatchMiniGame& evt, Engine::Runtime* runtime);
    void MakeLineMovingRing(Engine::Runtime& runtime);
    void MakeSpriteMovingRing(const EvtConfigRingMatchMiniGame& evt, Engine::Runtime& runtime);

    void RequestAsset();
    void AssetArrived();
    void CheckReady();
    // Loads a sprite; done runs with it (null when the load failed) while the display lives.
    void LoadSprite(const std::string& address, std::function<void(Engine::Sprite*)> done, bool counts);
    void KeepHandle(std::function<void()> release);
    void StepFade(Fade& fade, Engine::Graphic* graphic, double seconds);
    [[nodiscard]] Engine::Vector2 ScreenPoint(const Protos::Common::Vector2Data& point) const;

    int _assetsLoaded = 0;
    int _assetsRequiredForLoading = 0;
    bool m_setUpDone = false; // the set-up's requests are all made
    bool m_readySent = false;
    std::vector<std::function<void()>> _assetHandles; // each gives up one load
    Core::ChList _chList;
    Engine::ObjectRef _normalZoneUsed;
    Engine::ObjectRef _targetZoneUsed;
    Engine::ObjectRef m_movingRingObject;
    Engine::ObjectRef _instancedCamera;
    std::optional<UI::Framework::UIScalingHelper> _helper;
    bool _usingAccuracyVfx = false;
    std::map<Protos::Gmt::SuccessType, Engine::WeakRef<Engine::ParticleSystem>> _accuracyToVFXMap;
    bool _markForDeletion = false;
    float m_targetRadius = 0.0f;
    Fade m_textFade;
    Fade m_imageFade;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // loads still on their way reach a live display only
};

} // namespace Ruvadi::Activities::Incident

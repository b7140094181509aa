/*
 * Applies one look of a reality list to the scene, chosen by the hour, and turns the sun light
 * with the clock. Start finds the scene parts, saves the fog colour and asks for the list; once it
 * is loaded, PickLook chooses and ApplyLook writes lighting, sky, reflection probe, background
 * instances and map materials. Update repeats PickLook and TurnSun, but a look is applied only
 * when it or the list changes. Screen, position and radius events are passed on to the instances
 * the current look placed.
 */
#include "map/ar/RealityVisualsController.h"

#include "activities/api/EvtRealitySwitched.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/ReflectionProbe.h"
#include "engine/RenderSettings.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "engine/Transform.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/IMapManager.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/ar/RealityList.h"
#include "map/entities/BaseInteractiveRenderer.h"
#include "mapskit/LayerKind.h"
#include "state/api/IClockManager.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Ruvadi::Map::AR
{
namespace
{

using Corvane::Platform::Keelmark::LayerKind;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Seconds since local midnight of the time plus the offset (a non-finite offset counts 0).
std::int64_t SecondOfDay(State::ClockDateTime now, float hourOffset)
{
    // Whole days of the offset change no time of day (and a huge offset stays a number of seconds).
    const double offsetSeconds =
        std::isfinite(hourOffset) ? std::fmod(static_cast<double>(hourOffset) * 3600.0, 86400.0) : 0.0;
    // Division truncates towards zero, so a negative tick count with a remainder is taken one
    // second lower: -1 tick is second -1, which the modulo below turns into 86399. At 23:30 with
    // an offset of 1 hour, 84600 + 3600 = 88200 leaves 1800, that is 00:30.
    const std::int64_t seconds = now.Ticks / kTicksPerSecond - (now.Ticks % kTicksPerSecond < 0 ? 1 : 0) +
                                 static_cast<std::int64_t>(std::floor(offsetSeconds));
    const std::int64_t ofDay = seconds % kSecondsPerDay;
    return ofDay < 0 ? ofDay + kSecondsPerDay : ofDay;
}

bool IsMapCurrentScreen()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: none in a boot without the UI
    if (ui == nullptr)
        return false;
    const auto current = ui->CurrScreen();
    return current != nullptr && current->ScreenId() == RealityVisualsController::kMapScreenId;
}

std::shared_ptr<const Engine::Texture2D> TextureOf(const RealityReference<Engine::TextureAsset>& reference)
{
    if (!reference.IsLoaded())
        return nullptr;
    // The aliasing constructor points at the texture but shares ownership of the asset, so whoever
    // holds the result keeps the asset alive.
    return std::shared_ptr<const Engine::Texture2D>(reference.Asset, &reference.Asset->Texture());
}

} // namespace

const Core::LogGroup& RealityVisualsController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("controller.realities", Core::LogLevel::Error);
    return s_log;
}

// --- The clock and the sun

int RealityVisualsController::PickingHour(State::ClockDateTime now, float hourOffset)
{
    // Whole hours rounded down, from 0 to 23: 22:59:59 gives 22.
    return static_cast<int>(SecondOfDay(now, hourOffset) / 3600);
}

// A preset gives fixed angles and ignores the clock. Otherwise the sun moves 15 degrees an hour:
// 09:30 is second 34200, so 15 * 9.5 - 90 = 52.5 degrees.
Engine::Vector3 RealityVisualsController::SunAngles(DayTime preset, State::ClockDateTime now, float hourOffset)
{
    switch (preset)
    {
    case DayTime::Sunrise:
        return {145.0f, 45.0f, 0.0f};
    case DayTime::Noon:
        return {115.0f, 45.0f, 0.0f};
    case DayTime::Sunset:
        return {145.0f, 15.0f, 0.0f};
    case DayTime::Night:
        return {120.0f, 0.0f, 0.0f};
    case DayTime::None:
        break;
    }
    // On the horizon at 06:00, overhead at noon, on the other horizon at 18:00, straight below at midnight.
    const auto second = static_cast<double>(SecondOfDay(now, hourOffset));
    return {static_cast<float>(15.0 * (second / 3600.0) - 90.0), -90.0f, 0.0f};
}

// The start hour is included, the end hour is not. A start that is not below the end wraps past
// midnight: 22 to 6 matches 23 and 5 but not 6 or 12. Equal hours match the whole day.
bool RealityVisualsController::Matches(const Reality& look, int hour)
{
    if (look.startHour < look.endHour)
        return look.startHour <= hour && hour < look.endHour;
    return hour >= look.startHour || hour < look.endHour;
}

// The last match wins, so later entries override earlier ones: with a look for 0 to 24 followed by
// one for 20 to 23, hour 21 picks the second and hour 12 the first. Null entries are skipped, and
// null comes back when nothing matches.
std::shared_ptr<const Reality> RealityVisualsController::ChooseLook(const RealityList& list, int hour)
{
    std::shared_ptr<const Reality> chosen;
    for (const auto& look : list.realities)
        if (look != nullptr && Matches(*look, hour))
            chosen = look;
    return chosen;
}

State::ClockDateTime RealityVisualsController::Now() const
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: none in a boot without the game's
    return clock != nullptr ? clock->GetNow() : State::ClockDateTime{};
}

// A reference that is set but whose object is gone yields null; the component's own object is
// tried only when no reference was given.
Engine::Light* RealityVisualsController::SunLight() const
{
    if (light.IsSet())
    {
        auto* object = light.Get();
        return object != nullptr ? object->GetComponent<Engine::Light>() : nullptr;
    }
    return IsDestroyed() ? nullptr : Owner().GetComponent<Engine::Light>();
}

void RealityVisualsController::TurnSun()
{
    if (Engine::Light* sun = SunLight())
        sun->Owner().GetTransform().LocalRotation = Engine::Quaternion::Euler(SunAngles(dayTime, Now(), hour));
}

// --- Life cycle

void RealityVisualsController::Start()
{
    Engine::Runtime& runtime = GetRuntime();
    TurnSun();
    if (!reflectionProbe.IsSet())
        reflectionProbe = runtime.Find(kReflectionProbeName);
    // Only an unset reference is looked up. The path splits at its first slash: the part before it
    // names the object the runtime finds, the rest is the path below that object.
    if (!sky.IsSet())
    {
        const auto slash = kSkyPath.find('/');
        if (auto* root = runtime.Find(kSkyPath.substr(0, slash)))
            if (auto* halfdome = root->GetTransform().Find(kSkyPath.substr(slash + 1)))
                sky = &halfdome->Owner();
    }
    auto& settings = runtime.Extension<Engine::RenderSettings>();
    if (auto* skyObject = sky.Get())
        if (auto* renderer = skyObject->GetComponent<Engine::MeshRenderer>())
            if (const auto& materials = renderer->Materials(); !materials.empty() && materials.front() != nullptr)
            {
                m_skyMaterial = materials.front();
                settings.Skybox = m_skyMaterial;
            }
    // Saved before the first look can be applied, since ApplyLook overwrites it. m_started then
    // tells OnDestroy that there is a saved colour to put back.
    m_savedFogColor = settings.FogColor;
    m_started = true;

    m_subscriptions.Move(Core::StaticCh<Activities::EvtRealitySwitched>::Subscribe(
        [this](const Activities::EvtRealitySwitched&) { RefreshCurrentReality(); }));
    RefreshCurrentReality();
    m_subscriptions.Move(Core::StaticCh<PrimaryThresholdRadius>::Subscribe([this](const PrimaryThresholdRadius& radius)
                                                                           { UpdateRadius(radius.radiusList); }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened&)
        {
            if (IsMapCurrentScreen())
                ShowRenderer(true);
            else
                CleanupInteractivityRenderer();
        }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenClosed>::Subscribe(
        [this](const UI::Framework::EvtScreenClosed&)
        {
            if (IsMapCurrentScreen())
                CleanupInteractivityRenderer();
        }));
    m_subscriptions.Move(Core::StaticCh<EvtMapAvatarPosition>::Subscribe(
        [this](const EvtMapAvatarPosition& evt) {
            // The map's flat position becomes a point at height 0: (3, 7) turns into (3, 0, 7).
            UpdateLocation({evt.AvatarPosition.x, 0.0f, evt.AvatarPosition.y});
        }));
}

void RealityVisualsController::Update()
{
    if (SunLight() == nullptr)
        return;
    // Picked before turning, because a new look may set dayTime, which TurnSun reads in the same
    // frame. Without a sun light neither runs here, though a finished list load still calls
    // PickLook.
    PickLook();
    TurnSun();
}

void RealityVisualsController::OnDestroy()
{
    m_subscriptions.Dispose();
    *m_alive = false;
    DestroyRenderers();
    if (!m_started)
        return;
    if (auto* settings = GetRuntime().FindExtension<Engine::RenderSettings>())
    {
        settings->FogColor = m_savedFogColor;
        // The sky material goes with this scene; a skybox of another owner stays.
        if (settings->Skybox == m_skyMaterial)
            settings->Skybox.reset();
    }
}

// --- Picking and applying

void RealityVisualsController::SetCurrentReality(std::shared_ptr<const Reality> look)
{
    // Publishes only a change, so the same look applied again from another list sets no second
    // EvtCurrentReality.
    if (look == m_currentReality)
        return;
    m_currentReality = std::move(look);
    Core::StaticCh<EvtCurrentReality>::Set(EvtCurrentReality{m_currentReality});
}

void RealityVisualsController::RefreshCurrentReality()
{
    // Numbers each request so that a slow load cannot overwrite a newer one: if request 1 finishes
    // after request 2 was made, it finds m_refresh at 2 and is dropped. The count is raised before
    // the load begins, so an immediate completion still matches.
    const std::uint64_t refresh = ++m_refresh;
    const std::weak_ptr<bool> alive = m_alive;
    LoadCurrentRealityVisuals().OnCompleted(
        [this, alive, refresh](const ListLoad& done)
        {
            // A refresh asked for later answers for itself.
            if (alive.expired() || refresh != m_refresh)
                return;
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                return; // a list that did not load changes nothing
            if (done.Result() != nullptr)
                m_lists.push_back(done);
            // A load that succeeds without a list sets this to null; unless SHOW_ALTERNATE_REALITY
            // selects realityList, PickLook then returns early and the look already applied stays.
            m_altRealityList = done.Result();
            PickLook();
        });
}

void RealityVisualsController::PickLook()
{
    const RealityList* list = SHOW_ALTERNATE_REALITY ? realityList.get() : m_altRealityList;
    if (list == nullptr)
        return;
    // Only a change of the chosen look (or of the list) applies anything: a steady frame replaces no material.
    const auto chosen = ChooseLook(*list, PickingHour(Now(), hour));
    // When no look covers the hour, the earlier one stays in place.
    if (chosen != nullptr && (chosen != m_currentReality || list != m_currentList))
        ApplyLook(chosen);
    m_currentList = list;
}

// The look must not be null. A texture or material that is not loaded leaves the present one in
// use, while plain colours and numbers do not depend on loading. DayTime::None keeps the preset
// now in force. The sun's rotation is not set here; the next TurnSun derives it from dayTime.
void RealityVisualsController::ApplyLook(const std::shared_ptr<const Reality>& look)
{
    SetCurrentReality(look);
    if (look->dayTime != DayTime::None)
        dayTime = look->dayTime;

    auto& settings = GetRuntime().Extension<Engine::RenderSettings>();
    settings.FogColor = look->fogColor;
    settings.AmbientSkyColor = look->ambientSkyColor;
    settings.AmbientEquatorColor = look->ambientEquatorColor;
    settings.AmbientGroundColor = look->ambientGroundColor;
    if (Engine::Light* sun = SunLight())
    {
        sun->LightColor = look->sunColor;
        sun->Intensity = look->sunIntensity;
    }
    ApplySky(*look);
    if (look->reflectionProbe.IsLoaded())
        if (auto* probeObject = reflectionProbe.Get())
            if (auto* probe = probeObject->GetComponent<Engine::ReflectionProbe>())
                probe->CustomBakedTexture = TextureOf(look->reflectionProbe);
    PlaceRenderers(*look);
    const int replaced = ReplaceLayerMaterials(*look);
    if (m_lookApplied)
        m_lookApplied(*look, replaced);
}

void RealityVisualsController::ApplySky(const Reality& look)
{
    if (m_skyMaterial == nullptr)
        return;
    Engine::Material& material = *m_skyMaterial;
    if (auto moving = TextureOf(look.moving))
        material.SetTexture(kMoving, std::move(moving));
    material.SetFloat(kSpeedX, look.speedx);
    material.SetFloat(kSpeedY, look.speedy);
    material.SetFloat(kRotation, look.rotation);
    // The number and the three keywords have to agree, so each case enables one keyword and
    // disables the other two; otherwise one left on by the previous look would stay beside the new
    // one. A value outside the enum is treated as None.
    switch (look.sunQuality)
    {
    case SunQuality::HighQuality:
        material.SetFloat(kSunDisk, 2.0f);
        material.DisableKeyword(kSunDiskNone);
        material.DisableKeyword(kSunDiskSimple);
        material.EnableKeyword(kSunDiskHighQuality);
        break;
    case SunQuality::Simple:
        material.SetFloat(kSunDisk, 1.0f);
        material.DisableKeyword(kSunDiskNone);
        material.EnableKeyword(kSunDiskSimple);
        material.DisableKeyword(kSunDiskHighQuality);
        break;
    case SunQuality::None:
    default:
        material.SetFloat(kSunDisk, 0.0f);
        material.EnableKeyword(kSunDiskNone);
        material.DisableKeyword(kSunDiskSimple);
        material.DisableKeyword(kSunDiskHighQuality);
        break;
    }
    if (auto stationary = TextureOf(look.stationary))
        material.SetTexture(kStationary, std::move(stationary));
}

// Old instances go first, so a template that is not loaded leaves its slot empty instead of
// keeping the previous look's object. New ones hang under the grandparent, beside this object's
// parent; where there is none, a null parent is passed.
void RealityVisualsController::PlaceRenderers(const Reality& look)
{
    DestroyRenderers();
    Engine::Transform* parent = Owner().GetTransform().Parent();
    Engine::Transform* grandparent = parent != nullptr ? parent->Parent() : nullptr;
    const RealityReference<Engine::ObjectTemplate>* templates[] = {&look.mapEntityInteractiveThresholdRenderer,
                                                                   &look.dynamicBackground, &look.playableArea};
    for (std::size_t i = 0; i < std::size(templates); ++i)
        if (templates[i]->IsLoaded())
            m_renderers[i] = &templates[i]->Asset->Instantiate(GetRuntime(), grandparent);
}

// Returns how many layers were replaced, 0 to 5. The ground material goes in under
// LAYER_UNDEFINED, and a layer whose material is not loaded is not touched.
int RealityVisualsController::ReplaceLayerMaterials(const Reality& look)
{
    auto* map = Core::Singleton<IMapManager>::Get(); // Get: none in a scene shown without the map
    if (map == nullptr)
        return 0;
    const std::pair<const RealityReference<Engine::Material>*, LayerKind> layers[] = {
        {&look.groundMaterial, LayerKind::LAYER_UNDEFINED}, {&look.buildingMaterial, LayerKind::LAYER_BUILDINGS},
        {&look.landUseMaterial, LayerKind::LAYER_LANDUSE},  {&look.roadMaterial, LayerKind::LAYER_ROADS},
        {&look.waterMaterial, LayerKind::LAYER_WATER},
    };
    int replaced = 0;
    for (const auto& [reference, layer] : layers)
        if (reference->IsLoaded())
        {
            map->ReplaceMaterial(layer, reference->Asset);
            ++replaced;
        }
    return replaced;
}

void RealityVisualsController::DestroyRenderers()
{
    for (auto& instance : m_renderers)
    {
        // The instance may already be gone, so only a live one is destroyed, while the slot is
        // reset either way.
        if (auto* object = instance.Get())
            GetRuntime().Destroy(*object);
        instance.Reset();
    }
}

// --- The renderers around the player

std::vector<Entities::BaseInteractiveRenderer*> RealityVisualsController::Renderers() const
{
    std::vector<Entities::BaseInteractiveRenderer*> renderers;
    for (const auto& instance : m_renderers)
    {
        // An empty slot, or an object without the component, stays in the result as null;
        // ForEachRenderer filters those out.
        auto* object = instance.Get();
        renderers.push_back(object != nullptr ? object->GetComponent<Entities::BaseInteractiveRenderer>() : nullptr);
    }
    return renderers;
}

template <typename F> void RealityVisualsController::ForEachRenderer(F&& call) const
{
    for (auto* renderer : Renderers())
        if (renderer != nullptr)
            call(*renderer);
}

void RealityVisualsController::ShowRenderer(bool state)
{
    Log().Trace("ShowRenderer called with value {0}", state ? "True" : "False");
    ForEachRenderer([state](Entities::BaseInteractiveRenderer& renderer) { renderer.ShowRenderer(state); });
}

void RealityVisualsController::CleanupInteractivityRenderer()
{
    Log().Trace("Cleaned up interactivity renderer");
    ForEachRenderer([](Entities::BaseInteractiveRenderer& renderer) { renderer.CleanupInteractivityRenderer(); });
}

void RealityVisualsController::UpdateLocation(Engine::Vector3 position)
{
    ForEachRenderer([position](Entities::BaseInteractiveRenderer& renderer) { renderer.UpdateLocation(position); });
    if (auto* plane = ShadowPlane.Get())
    {
        Engine::Transform& transform = plane->GetTransform();
        transform.SetPositionAndRotation(position, transform.Rotation());
    }
}

void RealityVisualsController::UpdateRadius(std::span<const std::int32_t> radiusList)
{
    // The renderers are told even of an empty list; only the shadow plane needs a first entry.
    ForEachRenderer([radiusList](Entities::BaseInteractiveRenderer& renderer) { renderer.UpdateRadius(radiusList); });
    if (radiusList.empty())
        return;
    if (auto* plane = ShadowPlane.Get())
    {
        // Twice the radius is the diameter: radius 40 gives 80 / PLANE_SCALE + SHADOW_OFFSET, the
        // same on all three axes. Only the first radius in the list sizes the plane.
        const float scale = 2.0f * static_cast<float>(radiusList.front()) / PLANE_SCALE + SHADOW_OFFSET;
        plane->GetTransform().LocalScale = {scale, scale, scale};
    }
}

} // namespace Ruvadi::Map::AR

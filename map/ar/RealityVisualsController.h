#pragma once
// The map's look for the player's current alternate reality and hour: a component of the map scene that loads the
// reality's looks (RealityList), picks the one for the hour of the day, applies it (sun, fog and ambient colours,
// sky material, reflection probe, the renderers around the player, the map's layer materials) and keeps the sun
// moving. A look is applied when the chosen look changes, never again in a steady frame. Log group
// "controller.realities". Main thread only.
//
//     auto& looks = env.AddComponent<RealityVisualsController>();
//     looks.hour = 3.0f;                               // three hours added to the clock
//     looks.SetLookAppliedObserver([](const Reality& look, int replaced) { ... });

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "map/api/Reality.h"
#include "state/api/ClockDateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Light;
class Material;
class ReflectionProbe;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{
class BaseInteractiveRenderer;
} // namespace Ruvadi::Map::Entities

namespace Ruvadi::Map::AR
{

class RealityList;

class RealityVisualsController final : public Engine::Component
{
public:
    // Plane scale of the shadow plane's mesh, and the metres it reaches beyond the interaction radius.
    static constexpr float PLANE_SCALE = 10.0f;
    static constexpr float SHADOW_OFFSET = 5.0f;
    static constexpr std::string_view kReflectionProbeName = "Reflection Probe";
    static constexpr std::string_view kSkyPath = "Env_Sky_Halfdome/Halfdome";
    static constexpr std::string_view kMapScreenId = "map";
    // The sky material's properties and sun disk keywords.
    static constexpr std::string_view kMoving = "_Moving";
    static constexpr std::string_view kSpeedX = "_SpeedX";
    static constexpr std::string_view kSpeedY = "_SpeedY";
    static constexpr std::string_view kStationary = "_Stationary";
    static constexpr std::string_view kRotation = "_Rotation";
    static constexpr std::string_view kSunDisk = "_SunDisk";
    static constexpr std::string_view kSunDiskNone = "_SUNDISK_NONE";
    static constexpr std::string_view kSunDiskSimple = "_SUNDISK_SIMPLE";
    static constexpr std::string_view kSunDiskHighQuality = "_SUNDISK_HIGH_QUALITY";

    // The list of looks, or none: "none" (no template for the reality) and a failed load differ.
    using ListLoad = Engine::AsyncOperationHandle<RealityList>;
    // Told of each applied look with the number of layer materials it handed to the map manager.
    using LookAppliedObserver = std::function<void(const Reality& look, int materialsReplaced)>;

    // "controller.realities", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The player's current reality's list of looks with every look's assets loaded; completes with none (no error)
    // when the reality has no template, with an error when the list does not load.
    static ListLoad LoadCurrentRealityVisuals();
    // The list at the address with every look's assets loaded, one after the other.
    static ListLoad LoadVisualSettingsAddressable(std::string_view address);

    // The sun's Euler angles (degrees, z 0) at the local time plus hourOffset hours, for the sun preset.
    [[nodiscard]] static Engine::Vector3 SunAngles(DayTime preset, State::ClockDateTime now, float hourOffset);
    // The hour of the day (0 to 23) of the local time plus hourOffset hours.
    [[nodiscard]] static int PickingHour(State::ClockDateTime now, float hourOffset);
    // Whether a look applies at the hour of the day.
    [[nodiscard]] static bool Matches(const Reality& look, int hour);
    // The look that applies at the hour: the last matching one in list order, or none.
    [[nodiscard]] static std::shared_ptr<const Reality> ChooseLook(const RealityList& list, int hour);

    // The object of the directional light (the sun); not set: the light on this object.
    Engine::ObjectRef light;
    // Hours added to the clock.
    float hour = 0.0f;
    // The current sun preset; each applied look that has one sets it.
    DayTime dayTime = DayTime::None;
    // The authored list, used instead of the reality's when SHOW_ALTERNATE_REALITY is set.
    std::shared_ptr<const RealityList> realityList;
    // Found by name ("Reflection Probe") and path ("Env_Sky_Halfdome/Halfdome") when not set.
    Engine::ObjectRef reflectionProbe;
    Engine::ObjectRef sky;
    Engine::ObjectRef ShadowPlane;
    bool SHOW_ALTERNATE_REALITY = false;

    [[nodiscard]] const std::shared_ptr<const Reality>& CurrentReality() const { return m_currentReality; }
    // A different look is stored and becomes the sticky EvtCurrentReality.
    void SetCurrentReality(std::shared_ptr<const Reality> look);
    [[nodiscard]] const RealityList* AltRealityList() const { return m_altRealityList; }

    void ShowRenderer(bool state);
    void CleanupInteractivityRenderer();
    void UpdateLocation(Engine::Vector3 position);
    void UpdateRadius(std::span<const std::int32_t> radiusList);
    // The renderers placed by the look applied last (null slots: none placed).
    [[nodiscard]] std::vector<Entities::BaseInteractiveRenderer*> Renderers() const;

    void SetLookAppliedObserver(LookAppliedObserver observer) { m_lookApplied = std::move(observer); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Loads the current reality's list again and picks from it.
    void RefreshCurrentReality();
    // Applies the look for the hour when it is not the one in force, or the list changed.
    void PickLook();
    void ApplyLook(const std::shared_ptr<const Reality>& look);
    void ApplySky(const Reality& look);
    void PlaceRenderers(const Reality& look);
    [[nodiscard]] int ReplaceLayerMaterials(const Reality& look);
    void DestroyRenderers();
    void TurnSun();
    [[nodiscard]] Engine::Light* SunLight() const;
    [[nodiscard]] State::ClockDateTime Now() const;
    template <typename F> void ForEachRenderer(F&& call) const;

    const RealityList* m_altRealityList = nullptr;
    const RealityList* m_currentList = nullptr;
    // Holds the loaded lists' loads, so that the lists stay for the run.
    std::vector<ListLoad> m_lists;
    std::shared_ptr<const Reality> m_currentReality;
    std::shared_ptr<Engine::Material> m_skyMaterial;
    Engine::ObjectRef m_renderers[3];
    Engine::Color m_savedFogColor;
    bool m_started = false;
    std::uint64_t m_refresh = 0; // the newest refresh; an older one that completes later is dropped
    LookAppliedObserver m_lookApplied;
    Core::ChList m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Map::AR

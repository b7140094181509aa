#pragma once
// One look of an alternate reality (a content asset): the hours it applies in, the sun preset and sky, light, fog
// and ambient colours, the renderers placed around the player, and the materials of the map's layers and of the
// characters outside the interaction radius. Its references name downloadable assets by key; an asset is present
// only once the reality visuals have loaded it. The look applied last is the sticky EvtCurrentReality, which the
// map entities read. Main thread only.
//
//     auto look = std::make_shared<Reality>("MirrorNight");
//     look->dayTime = DayTime::Night;
//     look->groundMaterial = RealityReference<Engine::Material>("Mat_MirrorNight_Ground");
//     content.Register("MirrorNight", look);

#include "engine/Color.h"
#include "engine/DataAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class ObjectTemplate;
class TextureAsset;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{

// A fixed sun preset; None follows the clock.
enum class DayTime : std::int32_t
{
    None = 0,
    Sunrise = 1,
    Noon = 2,
    Sunset = 3,
    Night = 4,
};

// The sun disk the sky material draws.
enum class SunQuality : std::int32_t
{
    None = 0,
    Simple = 1,
    HighQuality = 2,
};

// "None", "Sunrise", ...; the number as text for a value outside the enumeration.
[[nodiscard]] inline std::string DayTimeName(DayTime dayTime)
{
    switch (dayTime)
    {
    case DayTime::None:
        return "None";
    case DayTime::Sunrise:
        return "Sunrise";
    case DayTime::Noon:
        return "Noon";
    case DayTime::Sunset:
        return "Sunset";
    case DayTime::Night:
        return "Night";
    }
    return std::to_string(static_cast<std::int32_t>(dayTime));
}

// How far the load of one reference has come.
enum class RealityReferenceState
{
    NotLoaded,
    Loading,
    Loaded,
    Failed,
};

// A reference to one asset of a look by its content key, with the loaded asset once the reality visuals have loaded
// it. The asset is kept by its load for the rest of the run. Waiters are the loads that wait for one under way.
template <typename T> struct RealityReference
{
    RealityReference() = default;
    explicit RealityReference(std::string key) : Key(std::move(key)) {}

    [[nodiscard]] bool RuntimeKeyIsValid() const { return !Key.empty(); }
    [[nodiscard]] bool IsLoaded() const { return State == RealityReferenceState::Loaded && Asset != nullptr; }

    std::string Key;
    std::shared_ptr<T> Asset;
    RealityReferenceState State = RealityReferenceState::NotLoaded;
    std::vector<std::function<void()>> Waiters;
    // The one warning a reference that cannot be loaded gets has been given.
    bool Warned = false;
};

class Reality final : public Engine::DataAsset
{
public:
    explicit Reality(std::string name) : DataAsset(std::move(name)) {}

    // Hours of the day (0 to 23): from startHour up to, not including, endHour, across midnight when startHour is
    // not below endHour; equal hours: all day.
    int startHour = 0;
    int endHour = 0;
    DayTime dayTime = DayTime::None;
    SunQuality sunQuality = SunQuality::None;
    RealityReference<Engine::TextureAsset> moving;
    float speedx = 0.0f;
    float speedy = 0.0f;
    RealityReference<Engine::TextureAsset> stationary;
    RealityReference<Engine::TextureAsset> reflectionProbe;
    float rotation = 0.0f;
    float sunIntensity = 1.0f;
    Engine::Color sunColor = Engine::Color::White();
    Engine::Color fogColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Color ambientSkyColor = Engine::Color(0.212f, 0.227f, 0.259f, 1.0f);
    Engine::Color ambientEquatorColor = Engine::Color(0.114f, 0.125f, 0.133f, 1.0f);
    Engine::Color ambientGroundColor = Engine::Color(0.047f, 0.043f, 0.035f, 1.0f);
    RealityReference<Engine::ObjectTemplate> mapEntityInteractiveThresholdRenderer;
    RealityReference<Engine::ObjectTemplate> dynamicBackground;
    RealityReference<Engine::ObjectTemplate> playableArea;
    RealityReference<Engine::Material> outsideCharactersMaterial;
    RealityReference<Engine::Material> groundMaterial;
    RealityReference<Engine::Material> buildingMaterial;
    RealityReference<Engine::Material> landUseMaterial;
    RealityReference<Engine::Material> roadMaterial;
    RealityReference<Engine::Material> waterMaterial;
};

// The look applied last by the reality visuals, set (sticky) on its StaticCh; none before the first.
struct EvtCurrentReality
{
    std::shared_ptr<const Reality> Look;
};

} // namespace Ruvadi::Map

/*
 * Sets up a scene and a group of services that a test can steer, and places them in the
 * Core::Singleton slots for as long as the fixture lives. A test registers looks and lists in the
 * content, chooses a reality, a time and a screen, adds the controller and runs frames. The
 * outcome is read from the recorded material replacements, from the list of applied looks and from
 * the scene's objects. Names tie the parts together: a reality's template names a list, the list
 * holds looks, and a look refers to its materials by key. The services have to outlive both the
 * runtime and the slots that refer to them.
 */
#pragma once
// Doubles for the reality visuals' tests: a map manager that records its material replacements, the current reality
// and a clock set by the test, a UI whose current screen the test sets, a renderer around the player that records
// what it is told, and a map scene with the sun, the sky, the probe and the shadow plane. Test-only.

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/ReflectionProbe.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "engine/tests/TestRuntime.h"
#include "map/api/IMapManager.h"
#include "map/api/Reality.h"
#include "map/ar/RealityList.h"
#include "map/ar/RealityVisualsController.h"
#include "map/entities/BaseInteractiveRenderer.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::AR::Testing
{

using Corvane::Platform::Keelmark::LayerKind;

// ReplaceMaterial is the one method with an effect. The setters drop their argument and the
// getters answer with zero, false or an empty value, so code under test that relies on map
// positions gets the origin.
class RecordingMapManager final : public IMapManager
{
public:
    struct Replacement
    {
        LayerKind Layer;
        std::shared_ptr<Engine::Material> Material;
    };

    [[nodiscard]] int MapVisible() const override { return 0; }
    void SetMapVisible(int) override {}
    [[nodiscard]] int EntitiesVisible() const override { return 0; }
    void SetEntitiesVisible(int) override {}
    [[nodiscard]] float VisionRadius() const override { return 0; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 0; }
    void SetGameRadius(float) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location&) const override { return {}; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3&) const override { return {}; }
    void ReplaceMaterial(LayerKind mapLayer, std::shared_ptr<Engine::Material> material) override
    {
        // Appended in call order with repeats kept, so a test can count replacements as well as
        // look at the last one. The entry shares ownership, which keeps the material alive while
        // the record exists.
        Replaced.push_back({mapLayer, std::move(material)});
    }
    void EntityUpdateRecord(const MapEntityRecord&, Corvane::Platform::Mirrin::GameEventType) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool) override {}
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }

    std::vector<Replacement> Replaced;
};

// A test changes the reality by writing Current. Code that asks for a switch is refused.
class SettableReality final : public State::IAltRealitiesManager
{
public:
    [[nodiscard]] std::string CurrentRealityId() const override { return Current; }
    [[nodiscard]] RealityData AvailableRealityData() const override { return {}; }
    // Ignores the requested id and reports failure before it returns, so a caller has to cope with
    // its callback running inside the call. The success callback is not used, and an empty failure
    // callback is skipped.
    void SwitchReality(std::string_view, Callback, Callback onFailure) override
    {
        if (onFailure)
            onFailure();
    }

    std::string Current = "Prime";
};

// The device's local time, set by the test as a time of day.
class SettableClock final : public State::IClockManager
{
public:
    // Ten million ticks to the second, so one tick is 100 nanoseconds.
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // A day in 2023, at that time of day (local).
    void SetLocal(int hours, int minutes, int seconds)
    {
        // The day starts at 19,675 * 86,400 = 1,699,920,000 seconds, and 12:00:00 adds 43,200. The
        // constant is 64 bits wide so that the sum, and then its product with the ticks, is
        // computed in 64 bits; an int would overflow. The arguments are not checked, so 24 hours
        // gives midnight of the next day.
        constexpr std::int64_t kDay = 19'675LL * 86'400;
        Local = (kDay + hours * 3600 + minutes * 60 + seconds) * kTicksPerSecond;
    }

    [[nodiscard]] State::ClockDateTime GetNow() const override { return {Local, State::DateTimeKind::Local}; }
    // The same ticks as GetNow with another kind, so local time and UTC do not differ here and
    // results do not depend on the machine's time zone.
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {Local, State::DateTimeKind::Utc}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return 0; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return 0; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned difference wraps when rhs is larger, and the cast turns it back into a
        // negative number: 3 - 5 gives -2.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }

    std::int64_t Local = 0;
};

class ScreenUi final : public UI::Framework::Testing::QuietUIManager
{
public:
    // Makes the given id the current screen by replacing the whole record. No screen is opened,
    // and the other fields are the same for each call.
    void Show(std::string screenId)
    {
        Current = std::make_shared<UI::Framework::UIScreenData>(
            std::move(screenId), UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string());
    }
};

// A renderer around the player that remembers what it was told.
class RecordingRenderer final : public Entities::BaseInteractiveRenderer
{
public:
    RecordingRenderer() : BaseInteractiveRenderer(Engine::ObjectRef()) {}

    void ShowRenderer(bool state) override
    {
        Shown = state;
        // The call is passed on after it is recorded, so the base class still acts on it.
        // UpdateRadius records only.
        BaseInteractiveRenderer::ShowRenderer(state);
    }
    void UpdateRadius(std::span<const std::int32_t> radiusList) override
    {
        // Copied, because a span does not own its numbers and they may be gone after the call.
        Radii.assign(radiusList.begin(), radiusList.end());
    }

    // Empty until the first call, so a test can tell a renderer that was told to hide from one
    // that was told nothing.
    std::optional<bool> Shown;
    std::vector<std::int32_t> Radii;
};

// The name is captured by value because the template builds its object later, after this function
// has returned. Each build makes a new object with a recorder of its own.
inline std::shared_ptr<Engine::ObjectTemplate> RendererTemplate(const std::string& name)
{
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& object = runtime.CreateObject(name);
                                                        object.AddComponent<RecordingRenderer>();
                                                        return object;
                                                    });
}

// A look all day with every layer material, registered as content under "<name>_<layer>".
struct LookContent
{
    std::shared_ptr<Reality> Look;
    std::vector<std::shared_ptr<Engine::Material>> Materials; // ground, building, land use, road, water
};

// For a look named "Day" this registers the materials "Day_ground" to "Day_water" and then the
// look itself as "Day". The look holds keys and not the materials, so they have to be found
// through the same content table. The returned materials let a test compare by pointer.
inline LookContent AddLook(Engine::AssetTable& content, const std::string& name)
{
    LookContent made{std::make_shared<Reality>(name), {}};
    // Pointers to members let one loop fill all five fields. This array and the names below share
    // an index, so they have to keep the same order and length.
    RealityReference<Engine::Material> Reality::*layers[] = {&Reality::groundMaterial, &Reality::buildingMaterial,
                                                             &Reality::landUseMaterial, &Reality::roadMaterial,
                                                             &Reality::waterMaterial};
    const char* names[] = {"ground", "building", "landuse", "road", "water"};
    for (std::size_t i = 0; i < std::size(layers); ++i)
    {
        const std::string key = name + "_" + names[i];
        auto material = std::make_shared<Engine::Material>(key);
        content.Register(key, material);
        made.Materials.push_back(material);
        (*made.Look).*layers[i] = RealityReference<Engine::Material>(key);
    }
    content.Register(name, made.Look);
    return made;
}

// Keeps the looks in the order given. For the fixture's realities to find the list, its name has
// to be "List_Prime" or "List_Mirror".
inline std::shared_ptr<RealityList> AddList(Engine::AssetTable& content, const std::string& name,
                                            std::vector<std::shared_ptr<Reality>> looks)
{
    auto list = std::make_shared<RealityList>(name);
    list->realities = std::move(looks);
    content.Register(name, list);
    return list;
}

// The map scene of the looks: "Map" > "Env" > the controller's object (with the sun), and beside them the sky
// ("Env_Sky_Halfdome/Halfdome"), the probe and the shadow plane; the realities "Prime" and "Mirror" name the lists
// "List_Prime" and "List_Mirror".
class LooksScene : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The runtime exists only after the base class's SetUp, so this slot cannot be filled by a
        // member initializer like the others. The vector holds it until TearDown.
        m_slots.push_back(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        // Noon, so that a test which sets no time still starts from a known one.
        Clock.SetLocal(12, 0, 0);
        auto add = [](const std::string& reality, const std::string& list)
        {
            Protos::Gmt::RuvadiGMTProto envelope;
            // The id is "ARP_" followed by the reality's id. "Prime" is also the initial value of
            // Realities.Current, so an untouched scene leads to "List_Prime".
            envelope.TemplateId = "ARP_" + reality;
            envelope.MutableAltReality().U3DRefVisualSettings = list;
            return envelope;
        };
        Gmt.SetTemplates({add("Prime", "List_Prime"), add("Mirror", "List_Mirror")});

        auto& map = Runtime->CreateObject("Map");
        auto& env = Runtime->CreateObject("Env");
        env.GetTransform().SetParent(&map.GetTransform());
        Holder = &Runtime->CreateObject("RealityVisuals");
        Holder->GetTransform().SetParent(&env.GetTransform());
        Sun = &Holder->AddComponent<Engine::Light>();

        auto& dome = Runtime->CreateObject("Env_Sky_Halfdome");
        auto& halfdome = Runtime->CreateObject("Halfdome");
        halfdome.GetTransform().SetParent(&dome.GetTransform());
        halfdome.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>("Sky"));
        Halfdome = &halfdome;
        Probe = &Runtime->CreateObject("Reflection Probe").AddComponent<Engine::ReflectionProbe>();
        Plane = &Runtime->CreateObject("ShadowPlane");
    }
    void TearDown() override
    {
        // The runtime goes first, while the services are still registered, because components may
        // use them as they are destroyed. Its slot is emptied directly after, and the base class
        // comes last.
        Runtime.reset();
        m_slots.clear();
        TestRuntime::TearDown();
    }

    // The controller, started on the next frame.
    RealityVisualsController& AddController()
    {
        // The plane and the observer are set before the next frame, so they are in place when the
        // controller starts. The observer captures the fixture, which holds because TearDown
        // destroys the runtime, and the controller with it, before the fixture goes.
        auto& controller = Holder->AddComponent<RealityVisualsController>();
        controller.ShadowPlane = Plane;
        controller.SetLookAppliedObserver([this](const Reality& look, int replaced)
                                          { Applied.emplace_back(look.Name(), replaced); });
        return controller;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Gives the first material the dome has at this moment, without ownership. Ask again after a
    // look has been applied, since the renderer may then hold another one.
    [[nodiscard]] Engine::Material* SkyMaterial() const
    {
        return Halfdome->GetComponent<Engine::MeshRenderer>()->Materials().front().get();
    }

    // The services are declared above the slots that refer to them. Members are destroyed in
    // reverse order, so the slots restore the earlier singletons before these objects go; moving a
    // slot above its service would break that.
    RecordingMapManager Map;
    SettableReality Realities;
    // The time of day for the looks. It hides the test runtime's own Clock, the one that drives
    // the engine's frames.
    SettableClock Clock;
    State::Rules::GmtStore Gmt;
    ScreenUi Ui;
    // These point into the runtime, are set in SetUp and must not be used once TearDown has
    // destroyed it.
    Engine::GameObject* Holder = nullptr;
    Engine::Light* Sun = nullptr;
    Engine::GameObject* Halfdome = nullptr;
    Engine::ReflectionProbe* Probe = nullptr;
    Engine::GameObject* Plane = nullptr;
    // One entry for each look the controller reports, in order, with the look's name and the
    // number of replacements reported.
    std::vector<std::pair<std::string, int>> Applied;

private:
    // T is named at each use so that the slot filled is the interface's. Left to deduction it
    // would be the double's own type, where code that asks for the interface would not find it.
    template <typename T> static typename Core::Singleton<T>::Restore Swap(T& value)
    {
        return Core::Singleton<T>::Temp(value);
    }

    std::vector<Core::Singleton<Engine::Runtime>::Restore> m_slots;
    // Filled while the fixture is constructed, which is before SetUp, so the services are already
    // registered when the runtime and its objects are made.
    Core::Singleton<IMapManager>::Restore m_mapSlot = Swap<IMapManager>(Map);
    Core::Singleton<State::IAltRealitiesManager>::Restore m_realitySlot = Swap<State::IAltRealitiesManager>(Realities);
    Core::Singleton<State::IClockManager>::Restore m_clockSlot = Swap<State::IClockManager>(Clock);
    Core::Singleton<State::IGmtManager>::Restore m_gmtSlot = Swap<State::IGmtManager>(Gmt);
    Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSlot = Swap<UI::Framework::IUIManager>(Ui);
};

} // namespace Ruvadi::Map::AR::Testing

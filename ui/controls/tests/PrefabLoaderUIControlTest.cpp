// The object template loader and spawner controls: one shown object per loader (the same address, another, the
// empty one), the sub-controller ids and list registration of the loaded controls, placement and rotation, failed
// loads, two quick requests answered in reverse order; the spawner's children in completion order, their removal,
// which of their controls register, and the callback after the registrations.

#include "ui/controls/PrefabLoaderUIControl.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "ui/controls/PrefabSpawnerUIControl.h"
#include "ui/controls/tests/InteractionTestScene.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/PrefabSpawnerElement.h"
#include "ui/framework/tests/ControllerTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::PrefabLoaderElement;
using Framework::PrefabSpawnerElement;
using Strings = std::vector<std::string>;

// A control inside a loaded object: tells how it was registered.
class PanelControl final : public Framework::AbstractUIControl<Framework::Testing::TextData>
{
public:
    // Makes the base class's answer readable to the tests: it separates controls registered by the
    // loader (true) from those registered by the spawner (false).
    [[nodiscard]] bool FromList() const { return RegisteredFromList(); }
    int Registrations = 0;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("test.panel_control", Core::LogLevel::Error);
        return s_log;
    }
    // Counts registrations: a bound control must show 1, and one that was passed over stays at 0.
    void Init() override { ++Registrations; }
    void OnNewElement() override {}
    void OnElementData() override {}
    void OnCleanup() override {}
};

// A template named `root`: a control "icon", a Character control "hero", and an inactive child with a control
// "badge".
std::shared_ptr<Engine::ObjectTemplate> Panel(const std::string& root)
{
    // The template keeps a function that builds the objects anew for each instance. root is
    // captured by value because that function runs long after Panel has returned.
    return std::make_shared<Engine::ObjectTemplate>(
        root,
        [root](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& panel = runtime.CreateObject(root);
            auto child = [&](const char* name, const char* id) -> PanelControl&
            {
                auto& object = runtime.CreateObject(name);
                object.GetTransform().SetParent(&panel.GetTransform());
                auto& control = object.AddComponent<PanelControl>();
                control.SetId(id);
                return control;
            };
            child("icon", "icon");
            child("hero", "hero").SetUIType(Framework::UIControlType::Character);
            // Here the object is called "hidden" and its control "badge": Find goes by the
            // object's name, Registered by the control's id.
            child("hidden", "badge").Owner().SetActive(false);
            return panel;
        });
}

class TemplateControls : public testing::Test
{
protected:
    TemplateControls()
    {
        // The key without its first six characters is the letter, so "panel_a" gives a root named
        // "Panel_a". Address and object name thus differ in the checks.
        for (const char* key : {"panel_a", "panel_b", "panel_c"})
            Content().Register(key, Panel(std::string("Panel_") + (key + 6)));
    }

    [[nodiscard]] Engine::AssetTable& Content() { return m_ui.Scene.Runtime().Content(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_ui.Tick();
    }
    // Gives the direct children in their order in the tree, which the spawner test uses to read
    // the order of completion.
    [[nodiscard]] static Strings Children(const Engine::Component& control)
    {
        Strings names;
        for (const Engine::Transform* child : control.Owner().GetTransform().Children())
            names.push_back(child->Owner().Name());
        return names;
    }
    [[nodiscard]] static PanelControl* Find(const Engine::Component& control, const std::string& object)
    {
        // Inactive objects must be included, or the control on "hidden" would never be found.
        for (PanelControl* found : control.Owner().GetComponentsInChildren<PanelControl>(Engine::IncludeInactive::Yes))
            if (found->Owner().Name() == object)
                return found;
        return nullptr;
    }
    [[nodiscard]] bool Registered(const std::string& id)
    {
        const Strings& ids = m_ui.Scene.Manager().Registrations;
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    Testing::InteractionScene m_ui;
};

class LoaderControl : public TemplateControls
{
protected:
    // The id has to match the controller and name with which m_element was made, or the control
    // would not bind to it. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    PrefabLoaderUIControl& Loader()
    {
        auto& control = m_ui.Object("loader").AddComponent<PrefabLoaderUIControl>();
        control.SetId("Store.loader");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }
    void Load(const std::string& address, const std::string& subController = "panel_2")
    {
        // The address is copied into the callback, which runs in a later frame, when the argument
        // no longer exists.
        m_element->LoadPrefab(address, subController, {1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f},
                              [this, address] { Callbacks.push_back(address); });
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(PrefabLoaderUIControl::kLogGroup, Core::LogLevel::Error);
    // Made with the fixture, so the element exists before Loader() registers a control for it.
    std::shared_ptr<PrefabLoaderElement> m_element = m_ui.Scene.Make<PrefabLoaderElement>("Store", "loader");
    Framework::Testing::GroupLog m_log{PrefabLoaderUIControl::kLogGroup};
    Strings Callbacks;
};

TEST_F(LoaderControl, ShowsTheTemplateWithItsControlsBoundToTheSubController)
{
    auto& loader = Loader();
    bool registeredBeforeCallback = false;
    // The flag is worked out inside the callback, so it is true only if the loaded controls were
    // registered before the callback ran.
    m_element->LoadPrefab("panel_a", "panel_2", {1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f},
                          [&] { registeredBeforeCallback = Registered("Store.loader.panel_2.icon"); });
    // Even an ordinary load completes in a later frame, never within the call.
    EXPECT_TRUE(Children(loader).empty());
    Frames(1);
    ASSERT_EQ(Children(loader), (Strings{"Panel_a"}));
    EXPECT_EQ(loader.LoadedPrefab(), "panel_a");
    EXPECT_TRUE(registeredBeforeCallback);

    // Every control with an id, the inactive one too, in the sub-controller form, registered as from a list.
    for (const auto& [object, id] :
         std::vector<std::pair<std::string, std::string>>{{"icon", "Store.loader.panel_2.icon"},
                                                          {"hero", "Character_Controller.panel_2_hero"},
                                                          {"hidden", "Store.loader.panel_2.badge"}})
    {
        PanelControl* control = Find(loader, object);
        ASSERT_NE(control, nullptr) << object;
        // An ordinary control gets the loader's id, the sub-controller and its own id, joined by
        // dots. The Character control goes to Character_Controller instead, with sub-controller
        // and id joined by an underscore: "panel_2_hero".
        EXPECT_EQ(control->Id(), id);
        EXPECT_TRUE(control->FromList()) << object;
        EXPECT_EQ(control->Registrations, 1) << object;
        EXPECT_TRUE(Registered(id)) << id;
    }

    // Placed at the record's local position, turned a quarter about the parent's y axis.
    const Engine::Transform& placed = *loader.Owner().GetTransform().Children().front();
    EXPECT_EQ(placed.LocalPosition, (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    // The rotation is given in degrees: 90 about y takes the forward vector (0, 0, 1) to (1, 0,
    // 0). The tolerance covers the rounding of the quaternion.
    const Engine::Vector3 forward = placed.LocalRotation * Engine::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(LoaderControl, TheSameAddressDoesNothingAndAnotherReplacesTheShownObject)
{
    auto& loader = Loader();
    Load("panel_a");
    Frames(1);
    // Only the address is compared: a different sub-controller does not cause a reload, and the
    // second request's callback is not called.
    Load("panel_a", "elsewhere");
    Frames(2);
    EXPECT_EQ(Children(loader), (Strings{"Panel_a"}));
    EXPECT_EQ(Callbacks, (Strings{"panel_a"}));
    EXPECT_EQ(Content().CountsOf("panel_a").Completed, 1);

    // The shown object goes at once; the new one comes with its load.
    Load("panel_b");
    // Checked before a frame has run: the old object is removed within the call, and LoadedPrefab
    // stays empty until the new one has arrived.
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_EQ(loader.LoadedPrefab(), "");
    Frames(1);
    EXPECT_EQ(Children(loader), (Strings{"Panel_b"}));
    EXPECT_EQ(Callbacks, (Strings{"panel_a", "panel_b"}));
}

TEST_F(LoaderControl, AnEmptyAddressRemovesTheShownObjectAndLoadsNothing)
{
    auto& loader = Loader();
    Load("panel_a");
    Frames(1);
    m_element->Unload();
    // Unload takes effect within the call, and the callback list below shows that emptying the
    // address calls nothing.
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_EQ(loader.LoadedPrefab(), "");
    Frames(2);
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_EQ(Callbacks, (Strings{"panel_a"}));
}

TEST_F(LoaderControl, OnlyTheNewestOfTwoQuickRequestsIsShown)
{
    // The first request takes five frames and the second two, so the outdated load is the last to
    // complete.
    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::AfterFrames(5));
    Content().SetLoadBehaviour("panel_b", Engine::LoadBehaviour::AfterFrames(2));
    auto& loader = Loader();
    Load("panel_a");
    Load("panel_b");
    Frames(2);
    EXPECT_EQ(Children(loader), (Strings{"Panel_b"}));
    Frames(4); // panel_a completes now: released, nothing made
    EXPECT_EQ(Children(loader), (Strings{"Panel_b"}));
    EXPECT_EQ(loader.LoadedPrefab(), "panel_b");
    EXPECT_EQ(Callbacks, (Strings{"panel_b"}));
    // The late result is not just ignored: its reference is given back, which leaves the load
    // count at 0.
    EXPECT_EQ(Content().CountsOf("panel_a").Released, 1);
    EXPECT_EQ(Content().LoadCount("panel_a"), 0);
}

TEST_F(LoaderControl, ALoadUnderWayWhenTheAddressIsEmptiedShowsNothing)
{
    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::AfterFrames(3));
    auto& loader = Loader();
    Load("panel_a");
    m_element->Unload();
    // Four frames go past the third, in which the load completes, so a late arrival would be seen
    // here.
    Frames(4);
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_TRUE(Callbacks.empty());
    EXPECT_EQ(Content().LoadCount("panel_a"), 0);
}

TEST_F(LoaderControl, AFailedLoadIsLoggedAndTheSameAddressIsTriedAgain)
{
    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::Fail("corrupt bundle"));
    auto& loader = Loader();
    Load("panel_a");
    Frames(1);
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_TRUE(Callbacks.empty());
    EXPECT_EQ(m_log.Lines, (Strings{"Store.loader was unable to load prefab from path: panel_a"}));

    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::Normal());
    // The same address must load again: had the failed one been kept as the current address, the
    // rule that a repeated address does nothing would swallow this request.
    Load("panel_a");
    Frames(1);
    EXPECT_EQ(Children(loader), (Strings{"Panel_a"}));
}

TEST_F(LoaderControl, CleanUpRemovesTheShownObject)
{
    auto& loader = Loader();
    Load("panel_a");
    Frames(1);
    loader.Unregister();
    // Unregistering removes the object at once, with no frame in between.
    EXPECT_TRUE(Children(loader).empty());
    EXPECT_EQ(loader.LoadedPrefab(), "");
}

class SpawnerControl : public TemplateControls
{
protected:
    PrefabSpawnerUIControl& Spawner()
    {
        auto& control = m_ui.Object("spawner").AddComponent<PrefabSpawnerUIControl>();
        control.SetId("Reward.spawner");
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    void Spawn(const std::string& address)
    {
        // The suffix is worked out when the callback runs, so it tells whether a control "icon"
        // had been registered by then. The empty braces leave position and rotation at their
        // defaults.
        m_element->AsyncSpawnChildFromPrefab(
            address, {}, {},
            [this, address] { Callbacks.push_back(address + (Registered("icon") ? " registered" : " unregistered")); });
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(PrefabSpawnerUIControl::kLogGroup, Core::LogLevel::Error);
    std::shared_ptr<PrefabSpawnerElement> m_element = m_ui.Scene.Make<PrefabSpawnerElement>("Reward", "spawner");
    Framework::Testing::GroupLog m_log{PrefabSpawnerUIControl::kLogGroup};
    Strings Callbacks;
};

TEST_F(SpawnerControl, AddsAChildPerRequestInCompletionOrderAndRemovesThemAll)
{
    // Requested as a, b, c, the loads take three, one and two frames, so the children appear as b,
    // c, a.
    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::AfterFrames(3));
    Content().SetLoadBehaviour("panel_c", Engine::LoadBehaviour::AfterFrames(2));
    auto& spawner = Spawner();
    Spawn("panel_a");
    Spawn("panel_b");
    Spawn("panel_c");
    Frames(3);
    EXPECT_EQ(Children(spawner), (Strings{"Panel_b", "Panel_c", "Panel_a"}));
    EXPECT_EQ(Callbacks, (Strings{"panel_b registered", "panel_c registered", "panel_a registered"}));

    m_element->UnloadChildren();
    // All children go within the call, whichever request they came from.
    EXPECT_TRUE(Children(spawner).empty());
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(SpawnerControl, RegistersTheActiveControlsOfAChildAsTheyAre)
{
    auto& spawner = Spawner();
    Spawn("panel_a");
    Frames(1);
    PanelControl* icon = Find(spawner, "icon");
    PanelControl* badge = Find(spawner, "hidden");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(badge, nullptr);
    // The id stays as the template has it, with no spawner or sub-controller in front, unlike with
    // the loader.
    EXPECT_EQ(icon->Id(), "icon");
    EXPECT_FALSE(icon->FromList());
    EXPECT_EQ(icon->Registrations, 1);
    // The control on the inactive object is left out altogether, whereas the loader registers it
    // too.
    EXPECT_EQ(badge->Registrations, 0);
    EXPECT_FALSE(Registered("badge"));
}

TEST_F(SpawnerControl, AFailedLoadIsLoggedAndAddsNothing)
{
    Content().SetLoadBehaviour("panel_a", Engine::LoadBehaviour::Fail("corrupt bundle"));
    auto& spawner = Spawner();
    Spawn("panel_a");
    // An empty address adds no child and no log line: the one line expected below belongs to
    // "panel_a".
    Spawn("");
    Frames(1);
    EXPECT_TRUE(Children(spawner).empty());
    EXPECT_TRUE(Callbacks.empty());
    EXPECT_EQ(m_log.Lines, (Strings{"Reward.spawner was unable to load prefab from path: panel_a"}));
}

TEST_F(SpawnerControl, ALoadEndingAfterTheSpawnerWentIsReleased)
{
    auto& spawner = Spawner();
    Spawn("panel_a");
    // The load is still under way here. After this the spawner reference is dead, so the checks
    // use only the fixture's own members.
    m_ui.Scene.Runtime().Destroy(spawner.Owner());
    Frames(2);
    EXPECT_TRUE(Callbacks.empty());
    // The load completes with nobody to receive it, and its reference must still be given back.
    EXPECT_EQ(Content().LoadCount("panel_a"), 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls

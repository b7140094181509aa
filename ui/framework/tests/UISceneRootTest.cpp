/*
 * Checks how the scene root registers the controls of its scene, restarts the button groups, and
 * unregisters the controls when the scene unloads. A fixture builds a small scene in a real
 * runtime on a manual clock, with components that note each call in one shared list. The tests
 * drive the root through OnLoaded, OnUnload, RegisterUIControls and the unloading of the scene,
 * then compare that list, order included. Failures are checked through the log lines, which the
 * fixture collects from the root's log group.
 */
#include "ui/framework/controls/UISceneRoot.h"

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/ISceneStartListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Strings = std::vector<std::string>;

// What a NotingControl does when called. Refuse has an effect in Register alone, as Unregister
// returns nothing that could carry a status.
enum class Failure
{
    None,
    Refuse, // a status, as the UI manager gives for a control registered twice with a record
    Throw,
};

// A view control that notes in the test's list what the scene root asks of it, and fails when told to.
class NotingControl final : public Engine::Component, public IUIControl
{
public:
    NotingControl(std::string id, std::shared_ptr<Strings> calls, Failure onRegister = Failure::None,
                  Failure onUnregister = Failure::None)
        : m_id(std::move(id)), m_calls(std::move(calls)), m_onRegister(onRegister), m_onUnregister(onUnregister)
    {
    }

    void Dispose() override { m_calls->push_back(std::string("dispose ") + m_id); }
    [[nodiscard]] std::string OriginalId() override { return m_id; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] UIControlType UIType() const override { return UIControlType::Default; }
    Core::Result<void> Register(bool registerFromList) override
    {
        // Noted before a failure can happen, so the list shows attempts, not successes. That lets
        // a test see that the root went on to the next control after one that failed.
        m_calls->push_back(std::string(registerFromList ? "register from list " : "register ") + m_id);
        if (m_onRegister == Failure::Refuse)
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                            std::string("UI control ") + m_id + " is registered already");
        if (m_onRegister == Failure::Throw)
            throw std::runtime_error(std::string("control ") + m_id + " broke");
        // Reached on success alone, so a control that refused or threw goes on reporting itself as
        // not registered.
        m_registered = true;
        return Core::Result<void>::Ok();
    }
    void Unregister() override
    {
        m_calls->push_back(std::string("unregister ") + m_id);
        // Leaves before the flag is cleared, so the control still counts as registered after a
        // failed Unregister.
        if (m_onUnregister == Failure::Throw)
            throw std::runtime_error(std::string("control ") + m_id + " broke");
        m_registered = false;
    }
    [[nodiscard]] bool IsRegistered() const override { return m_registered; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

private:
    std::string m_id;
    std::shared_ptr<Strings> m_calls;
    Failure m_onRegister;
    Failure m_onUnregister;
    bool m_registered = false;
};

// A button group: notes each restart, and whether the scene's roots were shown by then.
class NotingGroup final : public Engine::Component, public ISceneStartListener
{
public:
    NotingGroup(std::string name, std::shared_ptr<Strings> calls) : m_name(std::move(name)), m_calls(std::move(calls))
    {
    }

    // Climbs to the topmost object and looks at that one's own active flag. Hidden objects in
    // between do not matter: a group below an inactive panel of a visible root is noted as
    // "restart tabs", and with a hidden root as "restart tabs with its root hidden".
    void OnSceneStart() override
    {
        const Engine::Transform* top = &Owner().GetTransform();
        while (top->Parent() != nullptr)
            top = top->Parent();
        m_calls->push_back(std::string("restart ") + m_name +
                           (top->Owner().ActiveSelf() ? "" : " with its root hidden"));
    }

private:
    std::string m_name;
    std::shared_ptr<Strings> m_calls;
};

// Used to build the runtime without a first scene, so that the scene under test is the one each
// test loads itself.
Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// The builder is registered, and the scene loaded and unloaded, under this one name.
constexpr const char* kScene = "Store";

// Each test gets its own runtime, call list and log lines. Content lambdas receive the fixture as
// a parameter, so they can use its helpers without capturing it.
class UISceneRootTest : public testing::Test
{
public: // the scene content, written as lambdas, builds through the fixture
    using Content = std::function<void(UISceneRootTest&, Engine::Scene&, Engine::GameObject& root)>;

    // Loads the scene as the scene builders make one: the scene root's object first and inactive, then the content.
    UISceneRoot& Load(Content content)
    {
        m_runtime->RegisterSceneBuilder(kScene,
                                        [this, content](Engine::Runtime& runtime, Engine::Scene& scene)
                                        {
                                            auto& root = runtime.CreateObject("StoreRoot", &scene);
                                            // Hidden before the component is added and the content
                                            // is built, so the root is inactive while its controls
                                            // come into being. The first test relies on this when
                                            // it expects no calls before OnLoaded.
                                            root.SetActive(false);
                                            m_root = &root.AddComponent<UISceneRoot>();
                                            content(*this, scene, root);
                                        });
        (void)m_runtime->LoadScene(kScene);
        // Relies on the builder having run inside LoadScene, as that is where m_root is set. The
        // reference is good for as long as the scene's objects live, so not after the scene is
        // unloaded.
        return *m_root;
    }
    Engine::GameObject& Child(Engine::GameObject& parent, std::string name, bool active = true)
    {
        // Created in the parent's scene and then attached, so the child belongs to the same scene
        // as the parent it hangs from.
        auto& child = m_runtime->CreateObject(std::move(name), parent.GetScene());
        child.GetTransform().SetParent(&parent.GetTransform());
        child.SetActive(active);
        return child;
    }
    void AddControl(Engine::GameObject& object, std::string id, Failure onRegister = Failure::None,
                    Failure onUnregister = Failure::None)
    {
        // Every control shares the fixture's one list, which is what makes the order between
        // controls visible.
        object.AddComponent<NotingControl>(std::move(id), m_calls, onRegister, onUnregister);
    }
    // The screen of the tests: a title, a lock icon inside an inactive panel, and a close button on a second root
    // object that is hidden until the scene is shown.
    void StoreScreen(Engine::Scene& scene, Engine::GameObject& root, Failure lockIconRegister = Failure::None,
                     Failure lockIconUnregister = Failure::None)
    {
        AddControl(Child(root, "Header"), "Store_Controller.title");
        // The panel is inactive but the icon's own flag is not, so the icon is hidden through its
        // parent. The failures a test asks for go to this control because it sits in the middle:
        // one before it and one after it show that the others are still handled.
        auto& locked = Child(root, "Locked", false);
        AddControl(Child(locked, "Icon"), "Store_Controller.lock_icon", lockIconRegister, lockIconUnregister);
        // A root object of its own, not a child of StoreRoot, so its control is found only if the
        // search covers the whole scene. It comes after StoreRoot, hence "close" as the last entry
        // in the expected lists.
        auto& overlay = m_runtime->CreateObject("Overlay", &scene);
        overlay.SetActive(false);
        AddControl(overlay, "Store_Controller.close");
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{});
    // Puts the test's runtime in place of the global one while the fixture lives. Members are
    // destroyed in reverse order, so the swap is undone before m_runtime lets go of the runtime.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    // Shared with the components because the runtime is declared earlier and so outlives this
    // member; a control called during the runtime's teardown still has a list to write to.
    std::shared_ptr<Strings> m_calls = std::make_shared<Strings>();
    UISceneRoot* m_root = nullptr;
    // The scene root's log lines, as "Level: message".
    Strings m_lines;
    // Declared after m_lines so that it is destroyed first, as its handler writes to that vector.
    // Lines from other log groups are left out, which lets the tests compare m_lines exactly.
    Core::ChList m_logs{Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            if (line.Group == "core.scene_root_default")
                m_lines.push_back(std::string(Core::ToString(line.Level)) + ": " + line.Message);
        })};
};

TEST_F(UISceneRootTest, RegistersEveryControlOfItsSceneWhenItWakesInactiveOnesIncluded)
{
    UISceneRoot& root = Load([](UISceneRootTest& test, Engine::Scene& scene, Engine::GameObject& object)
                             { test.StoreScreen(scene, object); });
    // The root waits, inactive, until the scene is up.
    EXPECT_TRUE(m_calls->empty());

    // Called by the test itself, as loading through the runtime leaves the root inactive.
    root.OnLoaded();

    // The icon below an inactive panel and the close button on a hidden root object are both
    // expected, in the order of the hierarchy.
    EXPECT_EQ(*m_calls, (Strings{"register Store_Controller.title", "register Store_Controller.lock_icon",
                                 "register Store_Controller.close"}));
    EXPECT_TRUE(m_lines.empty());
}

// One way for the lock icon to fail in Register. Name becomes the end of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct RegisterFailureCase
{
    const char* Name = "";
    Failure Kind = Failure::None;
    const char* Reason = ""; // what the first of the two lines carries
};

class RegisterFailure : public UISceneRootTest, public testing::WithParamInterface<RegisterFailureCase>
{
};

TEST_P(RegisterFailure, LogsTheReasonAndTheControlThenRegistersTheNextControl)
{
    // Read out first so that the scene lambda can capture it by value.
    const Failure kind = GetParam().Kind;
    UISceneRoot& root = Load([kind](UISceneRootTest& test, Engine::Scene& scene, Engine::GameObject& object)
                             { test.StoreScreen(scene, object, kind); });
    root.OnLoaded();

    // The same three entries as without a failure: the close button after the failing icon is
    // still asked to register.
    EXPECT_EQ(*m_calls, (Strings{"register Store_Controller.title", "register Store_Controller.lock_icon",
                                 "register Store_Controller.close"}));
    // Stops the test here on another count, since the checks below index both lines.
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_TRUE(m_lines[0].starts_with("Exception: ")) << m_lines[0];
    // Looks for the reason inside the line instead of comparing it whole, so the text around it
    // may differ between a refusal and an exception.
    EXPECT_NE(m_lines[0].find(GetParam().Reason), std::string::npos) << m_lines[0];
    EXPECT_EQ(m_lines[1], "Error: Unable to register UIControl with ID [Store_Controller.lock_icon]!");
}

// Both reasons repeat the texts NotingControl builds, one for its failed result and one for its
// exception, and must change along with them.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterFailure,
                         testing::Values(RegisterFailureCase{"Refused", Failure::Refuse,
                                                             "UI control Store_Controller.lock_icon is "
                                                             "registered already"},
                                         RegisterFailureCase{"Thrown", Failure::Throw,
                                                             "control Store_Controller.lock_icon broke"}),
                         [](const testing::TestParamInfo<RegisterFailureCase>& info)
                         { return std::string(info.param.Name); });

TEST_F(UISceneRootTest, UnregistersEveryControlWhenItsSceneUnloadsAndGoesOnPastAFailure)
{
    UISceneRoot& root = Load([](UISceneRootTest& test, Engine::Scene& scene, Engine::GameObject& object)
                             { test.StoreScreen(scene, object, Failure::None, Failure::Throw); });
    root.OnLoaded();
    // Drops the registrations, so that the list below holds just what unloading caused.
    m_calls->clear();

    ASSERT_TRUE(m_runtime->UnloadScene(kScene));

    // The icon throws in the middle, yet the close button after it is still unregistered.
    EXPECT_EQ(*m_calls, (Strings{"unregister Store_Controller.title", "unregister Store_Controller.lock_icon",
                                 "unregister Store_Controller.close"}));
    // No line of the exception itself.
    EXPECT_EQ(m_lines, (Strings{"Error: Unable to unregister UIControl with ID [Store_Controller.lock_icon]!"}));
}

TEST_F(UISceneRootTest, RestartsTheButtonGroupsOnEveryLoadAfterTheSceneIsShownAndRegistersOnlyOnce)
{
    UISceneRoot& root = Load(
        [](UISceneRootTest& test, Engine::Scene& scene, Engine::GameObject& object)
        {
            test.StoreScreen(scene, object);
            // Puts the group below an inactive panel, to show that hidden groups are restarted as
            // well. Its root is StoreRoot, which starts hidden, so the note also tells whether the
            // root was shown first.
            auto& tabs = test.Child(test.Child(object, "Hidden", false), "Tabs");
            tabs.AddComponent<NotingGroup>("tabs", test.m_calls);
            // A group on another root object, outside StoreRoot, so the restart has to cover the
            // whole scene too.
            auto& filters = test.m_runtime->CreateObject("Filters", &scene);
            filters.AddComponent<NotingGroup>("filters", test.m_calls);
        });

    root.OnLoaded();
    // The restarts come after all the registrations. "restart tabs" without the hidden-root suffix
    // proves that StoreRoot was active by then.
    EXPECT_EQ(*m_calls, (Strings{"register Store_Controller.title", "register Store_Controller.lock_icon",
                                 "register Store_Controller.close", "restart tabs", "restart filters"}));

    m_calls->clear();
    root.OnUnload();
    root.OnLoaded();
    // The second load brings the restarts alone: OnUnload did not unregister the controls, and
    // OnLoaded did not register them again.
    EXPECT_EQ(*m_calls, (Strings{"restart tabs", "restart filters"}));
}

TEST_F(UISceneRootTest, RegistersAgainOnRequestWithControlsAddedSince)
{
    UISceneRoot& root = Load([](UISceneRootTest& test, Engine::Scene& scene, Engine::GameObject& object)
                             { test.StoreScreen(scene, object); });
    root.OnLoaded();
    // Added once the root has loaded, so the registration in OnLoaded could not have included it.
    AddControl(Child(root.Owner(), "Footer"), "Store_Controller.buy");
    m_calls->clear();

    root.RegisterUIControls();

    // Controls that are registered already are asked again, not just the new one. The footer is
    // below StoreRoot, so "buy" comes before "close" on the second root object although it was
    // created later.
    EXPECT_EQ(*m_calls, (Strings{"register Store_Controller.title", "register Store_Controller.lock_icon",
                                 "register Store_Controller.buy", "register Store_Controller.close"}));
}

} // namespace
} // namespace Ruvadi::UI::Framework

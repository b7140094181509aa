#pragma once
// What the tests of the element classes share: an element made under a registered controller, with a probe standing
// in for its bound view control. The probe notes every notification with how it came (during the frame loop's pass:
// deferred; otherwise: within the operation, immediate or a pulse) and a copy of the record read then, so that a
// test checks each operation's field and notification kind as a table; the triggers and the tutorial gate are
// recorded too. Test-only.
//
//     ElementFixture fixture;
//     auto text = fixture.Make<TextElement>("txt_title", std::string("first"), TextReferenceList{});
//     auto& probe = fixture.Probe(text);
//     text->SetText("second", {});
//     fixture.Pass();
//     EXPECT_EQ(probe.Kinds(), Strings{"deferred"});

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "progression/api/ITutorialManager.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

// A tutorial manager whose answer the test picks: run the continuation at once (no step finished), keep it (the
// interaction finishes the running step) or drop it (another step is being resolved).
class GateTutorials final : public Progression::ITutorialManager
{
public:
    enum class Answer
    {
        RunAtOnce,
        Keep,
        Drop,
    };
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return std::nullopt; }
    void TryTutorialComplete(std::string_view targetId, std::function<void()> callback, InteractionType type,
                             int listIdx, bool autoRequest) override
    {
        Asked.push_back(std::string(targetId) + "/" + std::to_string(listIdx));
        Kinds.push_back(static_cast<int>(type));
        AutoRequests.push_back(autoRequest);
        if (Given == Answer::RunAtOnce && callback)
            callback();
        else if (Given == Answer::Keep)
            Kept = std::move(callback);
    }
    void ClearTutorial() override {}
    void HideTutorialUI(bool) override {}
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return CurrentTutorialId().has_value(); }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}

    Answer Given = Answer::RunAtOnce;
    std::vector<std::string> Asked; // "TARGET/LISTINDEX" for each gate
    std::vector<int> Kinds;         // the interaction kind of each
    std::vector<bool> AutoRequests; // whether each asked for the completion without testing the step
    std::function<void()> Kept;
};

// The stand-in of a bound control: one per element, on an object of its own.
template <typename Record> class ElementProbeOf final : public Engine::Component
{
public:
    struct Seen
    {
        std::string Kind; // "deferred" (in the pass) or "immediate" (within an operation)
        ElementRecord<Record> Data;
    };

    void OnElementUpdated()
    {
        Seen seen{*InPass ? "deferred" : "immediate", Element->GetData()};
        Notifications.push_back(std::move(seen));
        if (OnNotified)
            OnNotified(Notifications.back().Data);
    }
    [[nodiscard]] std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const Seen& seen : Notifications)
            kinds.push_back(seen.Kind);
        return kinds;
    }
    void Clear() { Notifications.clear(); }

    const IUIElement<Record>* Element = nullptr;
    const bool* InPass = nullptr;
    std::vector<Seen> Notifications;
    std::function<void(const ElementRecord<Record>&)> OnNotified; // runs within the notification
};

class ElementFixture
{
public:
    static constexpr const char* kController = "Test_Controller";

    ElementFixture() { m_registry->RegisterController(kController); }
    ~ElementFixture() { m_registry->Clear(); }
    ElementFixture(const ElementFixture&) = delete;
    ElementFixture& operator=(const ElementFixture&) = delete;

    // An element of class E under the test's controller (arguments after the id and the controller id).
    template <typename E, typename... Args> std::shared_ptr<E> Make(std::string id, Args&&... args)
    {
        return MakeElement<E>(std::move(id), std::string(kController), std::forward<Args>(args)...);
    }
    // The probe of an element, registered as its one listener.
    template <typename Record> ElementProbeOf<Record>& Probe(const std::shared_ptr<IUIElement<Record>>& element)
    {
        auto& probe = m_runtime.CreateObject("probe").AddComponent<ElementProbeOf<Record>>();
        probe.Element = element.get();
        probe.InPass = &m_inPass;
        element->RegisterCallback(ElementCallback::Of<&ElementProbeOf<Record>::OnElementUpdated>(probe));
        return probe;
    }
    template <typename E> auto& Probe(const std::shared_ptr<E>& element)
    {
        using Record = typename E::Record;
        return Probe<Record>(std::static_pointer_cast<IUIElement<Record>>(element));
    }
    // One update pass of the frame loop: the deferred notifications.
    void Pass()
    {
        m_inPass = true;
        m_loop->Frame();
        m_inPass = false;
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] RecordingTriggers& Triggers() { return *m_triggers; }
    [[nodiscard]] GateTutorials& Tutorials() { return *m_tutorials; }
    // "before ID" / "after ID" for each UI interaction trigger, in order.
    [[nodiscard]] std::vector<std::string> TriggerLines() const
    {
        std::vector<std::string> lines;
        for (const auto& trigger : m_triggers->Activated)
            lines.push_back((trigger.UiInteractionTrigger().BeforeInteractionAction ? "before " : "after ") +
                            trigger.UiInteractionTrigger().ElementId);
        return lines;
    }

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<ReadableFrameLoop> m_loop = std::make_shared<ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<ListingRegistry> m_registry = std::make_shared<ListingRegistry>();
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_registry);
    std::shared_ptr<RecordingTriggers> m_triggers = std::make_shared<RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    std::shared_ptr<GateTutorials> m_tutorials = std::make_shared<GateTutorials>();
    Core::Singleton<Progression::ITutorialManager>::Restore m_tutorialsSwap =
        Core::Singleton<Progression::ITutorialManager>::Temp(m_tutorials);
    bool m_inPass = false;
};

} // namespace Ruvadi::UI::Framework::Testing

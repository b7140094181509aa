#pragma once
// The toast box: an engine component placed in the store screens' template with its canvas, box, label and
// collider, which shows toasts through the toast and modal queue (or at once) as routines on the scheduler: slide
// in from hiddenHeight to shownHeight along animCurve over animDuration, stay waitDuration (or hold), slide out.
// Layout documents place it as "ToastService" (fields: the node paths "canvas", "box", "text", "boxCollider" below
// its node, and "waitDuration", "animDuration", "hiddenHeight", "shownHeight", "animCurve" = "Linear" or
// "EaseInOut"). Init gives it the scheduler and the queue. Main thread only.

#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/IToastModalQueue.h"
#include "economy/storescreens/helpers/IToastService.h"
#include "economy/storescreens/helpers/RoutineSlot.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class BoxCollider;
class Canvas;
class RectTransform;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Helper::Toasts
{

class ToastService : public Ruvadi::Engine::Component, public virtual IToastService
{
public:
    // The template's values.
    struct Fields
    {
        Ruvadi::Engine::Canvas* Canvas = nullptr;
        Ruvadi::Engine::RectTransform* Box = nullptr;
        Ruvadi::Engine::Text* Text = nullptr;
        float WaitDuration = 2.0f;
        float AnimDuration = 0.25f;
        float HiddenHeight = 200.0f;
        float ShownHeight = -120.0f;
        Ruvadi::Engine::AnimationCurve AnimCurve = Ruvadi::Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        Ruvadi::Engine::BoxCollider* BoxCollider = nullptr;
    };
    // Node paths of the four references, below the component's node (layout documents).
    struct Paths
    {
        std::string Canvas;
        std::string Box;
        std::string Text;
        std::string BoxCollider;
    };

    ToastService() = default;
    ~ToastService() override;

    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    void SetPaths(Paths paths) { m_paths = std::move(paths); }
    [[nodiscard]] const Paths& GetPaths() const { return m_paths; }

    // Both outlive the service (the screens' manager component owns them).
    void Init(Scheduler::IScheduler& scheduleSys, ToastModalQueue::IToastModalQueue& modalQueue);
    void Dispose();

    void DisplayMessage(const std::string& message, ToastModalQueue::ToastModalQueuePriority priority,
                        const std::string& noDupesId, bool isArOnly) override;
    void DisplayMessage(const std::vector<std::string>& messages) override;
    Moravel::Scheduler::SchedulerPromisePtr DisplayMessageImmediate(const std::string& message,
                                                                    bool holdToast) override;
    [[nodiscard]] bool ToastCurrentlyDisplaying() const override;
    void DismissToast() override;

    // The developer road's hook: called with each toast's text as it starts showing.
    void SetOnToastShown(std::function<void(std::string_view)> onShown) { m_onShown = std::move(onShown); }

    // Registers "ToastService" and "ErrorToastService" with layout documents (once; later calls change nothing).
    static void AddLayoutTypes();

    // The named curves a document may give ("Linear", "EaseInOut", "Overshoot"); none for another name.
    [[nodiscard]] static std::optional<Ruvadi::Engine::AnimationCurve> CurveNamed(std::string_view name);

protected:
    void Awake() override;
    // The routines refer to the service: they end with it.
    void OnDestroy() override;

private:
    Scheduler::Routine RunDisplayMessage(std::string message, bool skipIntro, bool holdToast);
    Scheduler::Routine RunDismiss();
    void LerpBox(float start, float end, float ratio);
    void MatchCollider();
    void SetCanvasEnabled(bool enabled);
    void ResolvePaths();

    Fields m_fields;
    Paths m_paths;
    // The collider's path is looked up once, at the first match: a document's collider joins its node after this
    // component woke (children's components join later).
    bool m_colliderLookedUp = false;
    ToastModalQueue::IToastModalQueue* m_toastModalQueue = nullptr;
    Scheduler::IScheduler* m_scheduler = nullptr;
    Scheduler::RoutineSlot m_promise;
    std::function<void(std::string_view)> m_onShown;
    // Cleared when the service goes: queued entries that outlive it show nothing.
    std::shared_ptr<ToastService*> m_alive = std::make_shared<ToastService*>(this);
};

} // namespace Corvane::Helper::Toasts

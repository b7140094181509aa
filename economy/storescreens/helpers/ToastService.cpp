/*
 * Slides a text box in, holds it and slides it out again, one toast at a time. DisplayMessage
 * wraps a text in a queue entry whose callback comes back to DisplayMessageImmediate, which runs
 * the animation as a routine and returns its promise, so the queue knows when to go on. m_promise
 * is the single slot for whichever routine moves the box, display or dismissal; a new one first
 * takes out and ends the old. Init must supply scheduler and queue before a toast can show.
 */
#include "economy/storescreens/helpers/ToastService.h"

#include "core/LogGroup.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/ShownText.h"
#include "economy/storescreens/helpers/ToastModalQueueItem.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace Corvane::Helper::Toasts
{

namespace
{
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("corvane.store", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// An empty path counts as not configured and gives null without a search.
template <typename T> T* FindBelow(const Ruvadi::Engine::GameObject& root, const std::string& path)
{
    return path.empty() ? nullptr : Ruvadi::Engine::LayoutPaths::Find<T>(root, path);
}
} // namespace

using Scheduler::Routine;
using Scheduler::Schedule;
using ToastModalQueue::ToastModalQueuePriority;

// Callbacks still waiting in the queue share m_alive; once it holds null they return no promise,
// and the queue drops their entries.
ToastService::~ToastService()
{
    *m_alive = nullptr;
}

void ToastService::Awake()
{
    // Paths come first, because SetCanvasEnabled does nothing until the canvas is known.
    ResolvePaths();
    SetCanvasEnabled(false);
}

void ToastService::OnDestroy()
{
    *m_alive = nullptr;
    if (auto promise = m_promise.Take())
        promise->Cancel();
}

// A field is replaced only when its lookup succeeds, so a reference set beforehand survives an
// empty or unmatched path.
void ToastService::ResolvePaths()
{
    const auto& root = Owner();
    if (auto* canvas = FindBelow<Ruvadi::Engine::Canvas>(root, m_paths.Canvas))
        m_fields.Canvas = canvas;
    if (auto* box = FindBelow<Ruvadi::Engine::RectTransform>(root, m_paths.Box))
        m_fields.Box = box;
    if (auto* text = FindBelow<Ruvadi::Engine::Text>(root, m_paths.Text))
        m_fields.Text = text;
}

// Names must match exactly, including case; an unknown name gives nullopt and leaves the choice of
// a fallback to the caller.
std::optional<Ruvadi::Engine::AnimationCurve> ToastService::CurveNamed(std::string_view name)
{
    using Ruvadi::Engine::AnimationCurve;
    using Ruvadi::Engine::Keyframe;
    if (name == "Linear")
        return AnimationCurve::Linear(0, 0, 1, 1);
    if (name == "EaseInOut")
        return AnimationCurve::EaseInOut(0, 0, 1, 1);
    if (name == "Overshoot")
        // Up past full size at three quarters, then settling: the modal's pop.
        return AnimationCurve(
            {Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{0.75f, 1.1f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    return std::nullopt;
}

void ToastService::Init(Scheduler::IScheduler& scheduleSys, ToastModalQueue::IToastModalQueue& modalQueue)
{
    m_scheduler = &scheduleSys;
    m_toastModalQueue = &modalQueue;
}

// Only forgets the two pointers: a toast under way is not cancelled, while later display calls log
// an error and show nothing.
void ToastService::Dispose()
{
    m_toastModalQueue = nullptr;
    m_scheduler = nullptr;
}

void ToastService::DisplayMessage(const std::string& message, ToastModalQueuePriority priority,
                                  const std::string& noDupesId, bool isArOnly)
{
    if (m_toastModalQueue == nullptr)
    {
        Log().Error("toast '{0}' not shown: the toast service has no queue", message);
        return;
    }
    // The callback runs later, so it captures the message by value and reaches the service through
    // m_alive instead of this. The message also serves as the entry's description in the queue's
    // log lines.
    m_toastModalQueue->EnqueueMessage(std::make_shared<Tessaly::ToastModalQueueItem>(
        [alive = m_alive, message]() -> Scheduler::SchedulerPromisePtr
        {
            if (*alive == nullptr)
                return nullptr;
            return (*alive)->DisplayMessageImmediate(message, false);
        },
        priority, noDupesId, isArOnly, message));
}

// The empty id switches off the duplicate check, so equal texts in the list are each queued.
void ToastService::DisplayMessage(const std::vector<std::string>& messages)
{
    for (const auto& message : messages)
        DisplayMessage(message, ToastModalQueuePriority::Default, std::string(), false);
}

Scheduler::SchedulerPromisePtr ToastService::DisplayMessageImmediate(const std::string& message, bool holdToast)
{
    if (m_scheduler == nullptr)
    {
        Log().Error("toast '{0}' not shown: the toast service has no scheduler", message);
        return nullptr;
    }
    // Read before Take empties the slot. The old routine has to end, or two would move the same
    // box and the older would switch the canvas off under the new toast. The replacement skips the
    // slide-in, even when it interrupts a dismissal.
    const bool wasRunning = !m_promise.Empty();
    if (wasRunning)
        m_promise.Take()->Cancel();
    auto promise = m_scheduler->Run(RunDisplayMessage(message, wasRunning, holdToast));
    m_promise.Keep(promise);
    return promise;
}

// Covers the slide-out of a dismissal too, since RunDismiss is kept in the same slot.
bool ToastService::ToastCurrentlyDisplaying() const
{
    return m_promise.Running();
}

void ToastService::DismissToast()
{
    if (m_promise.Empty() || m_scheduler == nullptr)
        return;
    // Stopped, not cancelled: a queued toast's display counts as over, and the queue goes on.
    m_promise.Take()->Stop();
    m_promise.Keep(m_scheduler->Run(RunDismiss()));
}

void ToastService::LerpBox(float start, float end, float ratio)
{
    if (m_fields.Box == nullptr)
        return;
    // The clamp keeps the box between start and end: a curve value of 1.1 counts as 1. From start
    // 100 to end 0, a value of 0.25 puts the box at 75.
    const float way = std::clamp(m_fields.AnimCurve.Evaluate(ratio), 0.0f, 1.0f);
    m_fields.Box->SetAnchoredPosition({0.0f, start + (end - start) * way});
}

void ToastService::MatchCollider()
{
    if (!m_colliderLookedUp && m_fields.BoxCollider == nullptr)
        m_fields.BoxCollider = FindBelow<Ruvadi::Engine::BoxCollider>(Owner(), m_paths.BoxCollider);
    // Set even when nothing was found, so a layout without a collider is not searched again on
    // each animation frame.
    m_colliderLookedUp = true;
    if (m_fields.Box == nullptr || m_fields.BoxCollider == nullptr)
        return;
    const auto rect = m_fields.Box->GetRect();
    // Centred half the height below the origin, so the collider spans from 0 down: a height of 80
    // gives centre -40 and reaches to -80.
    m_fields.BoxCollider->Center = {0.0f, -rect.height / 2.0f, 0.0f};
    m_fields.BoxCollider->Size = {rect.width, rect.height, 1.0f};
}

void ToastService::SetCanvasEnabled(bool enabled)
{
    if (m_fields.Canvas != nullptr)
        m_fields.Canvas->SetEnabled(enabled);
}

// The message is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first yield.
Routine ToastService::RunDisplayMessage(std::string message, bool skipIntro, bool holdToast)
{
    const auto& runtime = GetRuntime();
    SetCanvasEnabled(true);
    if (m_fields.Text != nullptr)
        m_fields.Text->SetText(Corvane::Helper::Utils::ShownText::Of(message));
    if (m_onShown)
        m_onShown(message);
    const float anim = m_fields.AnimDuration;
    if (skipIntro)
    {
        LerpBox(m_fields.HiddenHeight, m_fields.ShownHeight, 1.0f);
        MatchCollider();
    }
    else
    {
        // The ratio stays below 1: with a duration of 0.5 s and frames of 0.2 s it takes 0, 0.4
        // and 0.8. A duration of zero skips the loop and so the division.
        for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
        {
            LerpBox(m_fields.HiddenHeight, m_fields.ShownHeight, timer / anim);
            MatchCollider();
            co_yield &Schedule::NextFrame;
        }
    }
    // A held toast has no time limit; DismissToast or a newer toast ends it.
    if (holdToast)
        co_yield Schedule::Func([this] { return m_promise.Empty(); });
    else
        for (float timer = 0.0f; timer < m_fields.WaitDuration; timer += runtime.DeltaTime())
        {
            // Sets the exact shown height, which the slide-in stops just short of.
            if (m_fields.Box != nullptr)
                m_fields.Box->SetAnchoredPosition({0.0f, m_fields.ShownHeight});
            co_yield &Schedule::NextFrame;
        }
    for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
    {
        LerpBox(m_fields.ShownHeight, m_fields.HiddenHeight, timer / anim);
        co_yield &Schedule::NextFrame;
    }
    // Hides what remains of the way, as the slide-out also ends before ratio 1.
    SetCanvasEnabled(false);
}

Routine ToastService::RunDismiss()
{
    const auto& runtime = GetRuntime();
    // Starts from where the box is now, as the dismissal may interrupt a slide; starting from the
    // shown height would make the box jump.
    const float start = m_fields.Box != nullptr ? m_fields.Box->AnchoredPosition().y : m_fields.ShownHeight;
    const float anim = m_fields.AnimDuration;
    for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
    {
        LerpBox(start, m_fields.HiddenHeight, timer / anim);
        co_yield &Schedule::NextFrame;
    }
    SetCanvasEnabled(false);
}

} // namespace Corvane::Helper::Toasts

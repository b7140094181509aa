/*
 * Drives a modal dialog over the store screens from request to answer. A request gets default
 * button texts, then goes into the shared queue as a display callback or is shown at once; both
 * ways meet in DisplayMessageImmediate, which fills the dialog's parts, and DisplayModal, which
 * replaces a running modal and starts a coroutine. The coroutine animates the box in, waits for
 * the modal state to leave Pending, animates out and calls the matching callback. Init must supply
 * scheduler, queue and texts first. Button, queue and promise handlers reach the service through
 * the shared slot m_alive, which is nulled when it goes away.
 */
#include "economy/storescreens/helpers/ModalService.h"

#include "core/LogGroup.h"
#include "economy/storescreens/helpers/GenericModal.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/ShownText.h"
#include "economy/storescreens/helpers/ToastModalQueueItem.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>
#include <vector>

namespace Corvane::Helper::Modals
{

namespace
{
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("corvane.store", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// Eases a ratio with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 stays
// 0.5. The clamp keeps a ratio outside 0..1 from overshooting.
float SmoothStep(float ratio)
{
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    return r * r * (3.0f - 2.0f * r);
}

void SetScale(Ruvadi::Engine::RectTransform& rect, float scale)
{
    rect.Owner().GetTransform().LocalScale = {scale, scale, scale};
}

void ShowObject(Ruvadi::Engine::Component* part, bool shown)
{
    if (part != nullptr)
        part->Owner().SetActive(shown);
}

void SetLabel(Ruvadi::Engine::Text* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(Corvane::Helper::Utils::ShownText::Of(text));
}

// A button callback that throws is logged; the modal still closes.
void Answer(const std::function<void()>& callback, std::string_view button)
{
    if (!callback)
        return;
    // Nothing may leave here: an exception would end the display routine before it switches the
    // canvas off and raises the end event.
    try
    {
        callback();
    }
    catch (const std::exception& failure)
    {
        Log().Error("the modal's {0} callback threw: {1}", button, failure.what());
    }
    catch (...)
    {
        Log().Error("the modal's {0} callback threw an unknown exception", button);
    }
}
} // namespace

using Scheduler::Routine;
using Scheduler::Schedule;
using Scheduler::SchedulerPromisePtr;
using ToastModalQueue::ToastModalQueuePriority;

// A list of listeners replaced as a whole by compare-and-swap, so that adding and removing are safe from any
// thread; raising calls the list as it stood.
struct ModalService::Event
{
    using List = std::vector<std::pair<std::uint64_t, Listener>>;
    std::atomic<std::shared_ptr<const List>> Listeners{std::make_shared<const List>()};
    std::atomic<std::uint64_t> NextId{1};

    std::uint64_t Add(Listener listener)
    {
        // The id is drawn once, outside the loop, so a retry keeps it. Ids start at 1.
        const auto id = NextId.fetch_add(1);
        auto current = Listeners.load();
        for (;;)
        {
            auto next = std::make_shared<List>(*current);
            // The listener is copied, not moved, because a failed exchange runs this line again.
            next->emplace_back(id, listener);
            // A failed exchange loads the present list into current, so the next turn copies that
            // one and no other thread's change is lost. The weak form may also fail without a
            // change, which the loop absorbs.
            if (Listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return id;
        }
    }
    void Remove(std::uint64_t id)
    {
        auto current = Listeners.load();
        for (;;)
        {
            auto next = std::make_shared<List>(*current);
            // An unknown id erases nothing and an equal list is swapped in, so removing twice does
            // no harm.
            std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
            if (Listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }
    void Raise() const
    {
        // The loaded pointer keeps this list alive during the calls. A listener may therefore add
        // or remove entries from inside its call; a removed one can still be called in this round,
        // and an added one waits for the next.
        const auto list = Listeners.load();
        for (const auto& [id, listener] : *list)
            if (listener)
                listener();
    }
};

ModalService::ModalService()
    : m_onModalStartDisplay(std::make_shared<Event>()), m_onModalEndDisplay(std::make_shared<Event>())
{
}

ModalService::~ModalService()
{
    *m_alive = nullptr;
}

// Hides the canvas before Init, so the dialog from the layout does not show while no message has
// been asked for.
void ModalService::Awake()
{
    ResolvePaths();
    SetCanvasEnabled(false);
}

// The slot is nulled before the promises are cancelled, because Cancel runs their Finally handlers
// and those must no longer reach into this object. Cancelling also ends the display coroutine,
// which uses members of the service at every step.
void ModalService::OnDestroy()
{
    *m_alive = nullptr;
    if (auto promise = m_promise.Take())
        promise->Cancel();
    // The list is emptied before the loop, so the loop walks a local vector that no handler can
    // change.
    for (auto& part : std::exchange(m_subcomponentDelayPromises, {}))
        part->Cancel();
}

// Looks up the layout parts by path. An empty path or a failed lookup leaves the field as it was,
// so this can run again later without losing a part already found.
void ModalService::ResolvePaths()
{
    const auto& root = Owner();
    using Ruvadi::Engine::LayoutPaths;
    if (!m_paths.Canvas.empty())
        if (auto* canvas = LayoutPaths::Find<Ruvadi::Engine::Canvas>(root, m_paths.Canvas))
            m_fields.Canvas = canvas;
    if (!m_paths.BackgroundCanvasGroup.empty())
        if (auto* group = LayoutPaths::Find<Ruvadi::Engine::CanvasGroup>(root, m_paths.BackgroundCanvasGroup))
            m_fields.BackgroundCanvasGroup = group;
    // The modal's own component joins its node after this one (document order): until then it is quietly absent,
    // and Init resolves it again.
    if (!m_paths.GenericModal.empty())
        if (auto* node = LayoutPaths::FindObject(root, m_paths.GenericModal))
            if (auto* modal = node->GetComponent<Modals::GenericModal>())
                m_fields.GenericModal = modal;
}

void ModalService::Init(const Ruvadi::UI::Framework::ITextManager& locManager, Scheduler::IScheduler& scheduleSys,
                        ToastModalQueue::IToastModalQueue& modalQueue)
{
    // A document's components join their objects root first: the dialog below may have joined only now.
    if (m_fields.GenericModal == nullptr)
        ResolvePaths();
    m_textManager = &locManager;
    m_scheduler = &scheduleSys;
    m_toastModalQueue = &modalQueue;
    SetCanvasEnabled(false);
    m_modalState = ModalState::Pending;
    // The default texts are read once here and reused for later messages; new wording from the
    // text manager needs another Init.
    m_positiveButtonTextDefault = locManager.GetString("modal_default_positive_button");
    m_negativeButtonTextDefault = locManager.GetString("modal_default_negative_button");
    HookButtons();
}

void ModalService::HookButtons()
{
    auto* modal = m_fields.GenericModal;
    // The flag keeps a repeated Init from adding the listeners twice, which would answer one click
    // two times. It stays unset while the dialog is missing, so a later Init can still hook the
    // buttons.
    if (modal == nullptr || m_buttonsHooked)
        return;
    m_buttonsHooked = true;
    if (auto* okay = modal->OkayButton())
        okay->OnClick().AddListener(
            [alive = m_alive]
            {
                if (*alive != nullptr)
                    (*alive)->OnOkayButton();
            });
    if (auto* cancel = modal->CancelButton())
        cancel->OnClick().AddListener(
            [alive = m_alive]
            {
                if (*alive != nullptr)
                    (*alive)->OnCancelButton();
            });
}

// Drops the borrowed pointers but does not end a modal on screen: its routine needs the scheduler
// only before its first step. Later requests are logged and not shown.
void ModalService::Dispose()
{
    m_textManager = nullptr;
    m_scheduler = nullptr;
    m_toastModalQueue = nullptr;
}

void ModalService::DisplayMessage(const std::string& message, std::function<void()> okayButtonCallback,
                                  std::function<void()> cancelButtonCallback, bool ignoreQueueAndShowImmediately,
                                  ToastModalQueuePriority priority, const std::string& noDupesId, bool isArOnly)
{
    // Members not set here keep the defaults of ModalMessage.
    ModalMessage full;
    full.Message = message;
    full.OkayButtonCallback = std::move(okayButtonCallback);
    full.CancelButtonCallback = std::move(cancelButtonCallback);
    full.IgnoreQueueAndShowImmediately = ignoreQueueAndShowImmediately;
    full.Priority = priority;
    full.NoDupesId = noDupesId;
    full.IsArOnly = isArOnly;
    DisplayMessage(std::move(full));
}

void ModalService::DisplayMessage(ModalMessage message)
{
    // Only an unset text gets the default; a text set to an empty string stays empty.
    if (!message.PositiveButtonText)
        message.PositiveButtonText = m_positiveButtonTextDefault;
    if (!message.NegativeButtonText)
        message.NegativeButtonText = m_negativeButtonTextDefault;
    if (message.IgnoreQueueAndShowImmediately)
    {
        DisplayMessageImmediate(std::move(message));
        return;
    }
    if (m_toastModalQueue == nullptr)
    {
        Log().Error("modal '{0}' not shown: the modal service has no queue", message.Message);
        return;
    }
    // These are copied out first because the message is moved into the callback in the same call
    // below, and the order in which arguments are evaluated is not fixed.
    const auto priority = message.Priority;
    const auto noDupesId = message.NoDupesId;
    const auto isArOnly = message.IsArOnly;
    auto description = message.Message;
    m_toastModalQueue->EnqueueMessage(std::make_shared<Tessaly::ToastModalQueueItem>(
        [alive = m_alive, message = std::move(message)]() -> SchedulerPromisePtr
        {
            // The entry may wait in the queue longer than the service lives; then it has nothing
            // to show and answers with a null promise.
            if (*alive == nullptr)
                return nullptr;
            return (*alive)->DisplayMessageImmediate(message);
        },
        priority, noDupesId, isArOnly, std::move(description)));
}

// Ends with the dialog active whatever its state was before, passing through inactive on the way.
// The style makes no difference.
void ModalService::ActivateModalStyle(ModalStyle /*style*/)
{
    if (auto* modal = m_fields.GenericModal)
    {
        modal->Owner().SetActive(false);
        modal->Owner().SetActive(true);
    }
}

// Fills the dialog's parts and then starts the display. Each optional part is shown or hidden
// anew, so nothing is left over from the previous message. Returns null when there is no
// scheduler.
SchedulerPromisePtr ModalService::DisplayMessageImmediate(ModalMessage message)
{
    if (m_scheduler == nullptr)
    {
        Log().Error("modal '{0}' not shown: the modal service has no scheduler", message.Message);
        return nullptr;
    }
    ActivateModalStyle(ModalStyle::Generic);
    if (auto* modal = m_fields.GenericModal)
    {
        // A button shows only when its callback is set. With neither set, no button can answer,
        // and the modal stays until it is dismissed or replaced.
        ShowObject(modal->OkayButton(), static_cast<bool>(message.OkayButtonCallback));
        ShowObject(modal->CancelButton(), static_cast<bool>(message.CancelButtonCallback));
        // An empty banner text counts as no banner, while the title and above-image labels show as
        // soon as their text is set, even if empty.
        const bool banner = message.BannerText.has_value() && !message.BannerText->empty();
        if (modal->Banner() != nullptr)
            modal->Banner()->SetActive(banner);
        SetLabel(modal->BannerText(), message.BannerText.value_or(std::string()));
        ShowObject(modal->TitleText(), message.TitleText.has_value());
        ShowObject(modal->TitleTextBelowImage(), message.TitleTextBelowImage.has_value());
        ShowObject(modal->DetailsTextAboveImage(), message.AboveImageText.has_value());
        SetLabel(modal->DetailsTextAboveImage(), message.AboveImageText.value_or(std::string()));
        SetLabel(modal->OkayButtonText(), message.PositiveButtonText.value_or(std::string()));
        SetLabel(modal->CancelButtonText(), message.NegativeButtonText.value_or(std::string()));
        SetLabel(modal->TitleText(), message.TitleText.value_or(std::string()));
        SetLabel(modal->TitleTextBelowImage(), message.TitleTextBelowImage.value_or(std::string()));
        if (auto* image = modal->Image())
        {
            image->SetSprite(message.Sprite);
            image->SetColor(message.SpriteColor);
            image->SetMaterial(message.SpriteMaterial);
            // The image starts hidden and comes back only for a message with a sprite and no
            // AssetId, and only if the dialog has a box to size it by.
            image->Owner().SetActive(false);
            ShowObject(modal->RawImage(), false);
            auto* box = modal->Box();
            if (!message.AssetId && message.Sprite != nullptr && box != nullptr)
            {
                image->Owner().SetActive(true);
                const auto boxWidth = box->GetRect().width;
                const auto sprite = message.Sprite->TextureRect();
                // The image takes its width from the box and its height from the sprite's
                // proportions. A box 600 wide and a 300 by 150 sprite give an aspect of 0.5 and,
                // with both ratios at 1, a size of 600 by 300. A sprite of zero width counts as
                // square, which avoids dividing by zero.
                const float aspect = sprite.width > 0.0f ? sprite.height / sprite.width : 1.0f;
                if (auto* rect = Ruvadi::Engine::RectTransform::Of(image->Owner()))
                    rect->SetSizeDelta({boxWidth * message.SpriteRatioX, aspect * boxWidth * message.SpriteRatioY});
            }
        }
        else
            ShowObject(modal->RawImage(), false);
    }
    m_currentModal = m_fields.GenericModal;
    return DisplayModal(std::move(message.Message), message.SkipOutro, std::move(message.OkayButtonCallback),
                        std::move(message.CancelButtonCallback));
}

// Starts the display routine, replacing a modal that is still held. The replacement skips its
// intro, since the box and background are already on screen.
SchedulerPromisePtr ModalService::DisplayModal(std::string message, bool skipOutro,
                                               std::function<void()> okayButtonCallback,
                                               std::function<void()> cancelButtonCallback)
{
    m_modalState = ModalState::Pending;
    m_onModalStartDisplay->Raise();
    const bool wasRunning = !m_promise.Empty();
    if (wasRunning)
    {
        // The replaced modal's caller still waits for an answer: it is declined, as no button was pressed.
        auto declined = std::exchange(m_pendingCancelCallback, nullptr);
        // Stop ends the old routine before it can reach its own answer, so the declined callback
        // is called from here. It was taken out of the member first, so it cannot be answered
        // again through it.
        m_promise.Take()->Stop();
        Answer(declined, "cancel");
    }
    // Kept beside the routine's own copy, for the case that another modal replaces this one. It
    // must be set before Run, which executes the routine up to its first step.
    m_pendingCancelCallback = cancelButtonCallback;
    auto promise = m_scheduler->Run(RunDisplayMessage(std::move(message), std::move(okayButtonCallback),
                                                      std::move(cancelButtonCallback), wasRunning, skipOutro));
    // Runs on any end, be it normal, stopped, cancelled or by exception. The list is exchanged for
    // an empty one before its entries are released.
    promise->Finally(
        [alive = m_alive]
        {
            if (*alive != nullptr)
                for (auto& disposable : std::exchange((*alive)->m_childDisposables, {}))
                    disposable.reset();
        });
    m_promise.Keep(promise);
    return promise;
}

bool ModalService::ModalCurrentlyDisplaying() const
{
    return m_promise.Running();
}

// Closes the modal without calling either button callback. The end event is raised first, even
// when nothing is on screen.
void ModalService::DismissModal()
{
    m_onModalEndDisplay->Raise();
    if (m_promise.Empty() || m_scheduler == nullptr)
        return;
    m_pendingCancelCallback = nullptr;
    // Stop finishes the display promise, so a queue waiting on it can go on. The shrinking routine
    // takes its place in m_promise, so a modal shown meanwhile replaces it.
    m_promise.Take()->Stop();
    m_promise.Keep(m_scheduler->Run(RunDismiss()));
}

std::uint64_t ModalService::AddOnModalStartDisplay(Listener listener)
{
    return m_onModalStartDisplay->Add(std::move(listener));
}
void ModalService::RemoveOnModalStartDisplay(std::uint64_t id)
{
    m_onModalStartDisplay->Remove(id);
}
std::uint64_t ModalService::AddOnModalEndDisplay(Listener listener)
{
    return m_onModalEndDisplay->Add(std::move(listener));
}
void ModalService::RemoveOnModalEndDisplay(std::uint64_t id)
{
    m_onModalEndDisplay->Remove(id);
}

// Growing follows the configured curve, which may overshoot; shrinking goes from 1 at ratio 0 down
// to 0 at ratio 1.
void ModalService::LerpBox(Ruvadi::Engine::RectTransform* rect, bool isScalingUp, float ratio) const
{
    if (rect == nullptr)
        return;
    SetScale(*rect, isScalingUp ? m_fields.ScaleAnimCurve.Evaluate(ratio) : 1.0f - SmoothStep(ratio));
}

void ModalService::SetBackgroundAlpha(float alpha) const
{
    if (m_fields.BackgroundCanvasGroup != nullptr)
        m_fields.BackgroundCanvasGroup->SetAlpha(alpha);
}

void ModalService::SetCanvasEnabled(bool enabled) const
{
    if (m_fields.Canvas != nullptr)
        m_fields.Canvas->SetEnabled(enabled);
}

// The strings and callbacks are taken by value because the coroutine outlives the call that starts
// it; references would dangle after the first step.
Routine ModalService::RunDisplayMessage(std::string message, std::function<void()> okayButtonCallback,
                                        std::function<void()> cancelButtonCallback, bool skipIntro, bool skipOutro)
{
    const auto& runtime = GetRuntime();
    auto* modal = m_fields.GenericModal;
    auto* box = modal != nullptr ? modal->Box() : nullptr;
    SetCanvasEnabled(true);
    if (modal != nullptr && modal->DetailsTextBelowImage() != nullptr)
    {
        auto* label = modal->DetailsTextBelowImage();
        label->Owner().SetActive(!message.empty());
        if (!message.empty())
            label->SetText(Corvane::Helper::Utils::ShownText::Of(message));
    }
    // Lays the box out now, with the new texts and visible parts, before the animation starts.
    if (box != nullptr)
        Ruvadi::Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    const float anim = m_fields.AnimDuration;
    if (!skipIntro)
    {
        m_subcomponentDelayPromises.clear();
        if (box != nullptr)
        {
            int index = 0;
            for (auto* child : box->Owner().GetTransform().Children())
            {
                auto& part = child->Owner();
                if (!part.ActiveSelf() || part.Name() == "Spacer" || part.Name() == "Locked")
                    continue;
                auto* rect = Ruvadi::Engine::RectTransform::Of(part);
                if (rect == nullptr)
                    continue;
                SetScale(*rect, 0.0f);
                // The index advances only for parts that are animated, so skipped children leave
                // no gap. With a start delay of 0.1 and an interval of 0.05, the third animated
                // part waits 0.1 + 0.05 * 2 = 0.2 seconds.
                const float delay = m_fields.SubcomponentStartDelay + m_fields.SubcomponentDelayInterval * index++;
                auto popIn = m_scheduler->Run(&part, AnimateSubcomponent(rect, delay),
                                              Scheduler::SchedulerFlags::DO_NOT_PAUSE_WITH_CONTEXT);
                // The animation stops short of full size and may be cancelled midway, so the final
                // scale is set on any end. The life token guards against a part already destroyed,
                // whose rect would dangle.
                popIn->Finally(
                    [rect, life = part.LifeToken()]
                    {
                        if (!life.expired())
                            SetScale(*rect, 1.0f);
                    });
                m_subcomponentDelayPromises.push_back(std::move(popIn));
            }
        }
        // The time is added after the yield, so it is that of the new frame. With a duration of
        // 0.5 and frames of 0.25 the ratios are 0 and 0.5; the end value is set after the loop. A
        // duration of zero skips the loop and so never divides by zero.
        for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
        {
            const float ratio = timer / anim;
            LerpBox(box, true, ratio);
            SetBackgroundAlpha(SmoothStep(ratio));
            co_yield &Schedule::NextFrame;
        }
    }
    LerpBox(box, true, 1.0f);
    SetBackgroundAlpha(1.0f);
    while (m_modalState == ModalState::Pending)
    {
        // Holds the box at exactly 1 while waiting, whatever value the curve ends on.
        if (box != nullptr)
            SetScale(*box, 1.0f);
        co_yield &Schedule::NextFrame;
    }
    if (!skipOutro)
        for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
        {
            const float ratio = timer / anim;
            LerpBox(box, false, ratio);
            SetBackgroundAlpha(1.0f - SmoothStep(ratio));
            co_yield &Schedule::NextFrame;
        }
    LerpBox(box, false, 1.0f);
    SetBackgroundAlpha(0.0f);
    // Cleared before the answer, since a callback that opens another modal at once would otherwise
    // have this one declined as well.
    m_pendingCancelCallback = nullptr;
    // The answer comes after the outro, with the canvas still enabled. The end event comes last,
    // when the canvas is off.
    if (m_modalState == ModalState::Cancel)
        Answer(cancelButtonCallback, "cancel");
    else if (m_modalState == ModalState::Okay)
        Answer(okayButtonCallback, "okay");
    SetCanvasEnabled(false);
    m_onModalEndDisplay->Raise();
}

// Grows one part of the box after its delay; until then it stays at the scale of 0 set by the
// caller. The routine runs with the part as its context, so it ends when the part is destroyed.
Routine ModalService::AnimateSubcomponent(Ruvadi::Engine::RectTransform* rect, float delay)
{
    co_yield Schedule::Wait(delay);
    const auto& runtime = GetRuntime();
    const float duration = m_fields.SubcomponentAnimDuration;
    for (float timer = 0.0f; timer < duration; timer += runtime.DeltaTime())
    {
        SetScale(*rect, SmoothStep(timer / duration));
        co_yield &Schedule::NextFrame;
    }
}

// Shrinks the box from full size and hides the canvas. It raises no end event, because
// DismissModal has already done so.
Routine ModalService::RunDismiss()
{
    const auto& runtime = GetRuntime();
    auto* box = m_fields.GenericModal != nullptr ? m_fields.GenericModal->Box() : nullptr;
    const float anim = m_fields.AnimDuration;
    for (float timer = 0.0f; timer < anim; timer += runtime.DeltaTime())
    {
        LerpBox(box, false, timer / anim);
        co_yield &Schedule::NextFrame;
    }
    SetCanvasEnabled(false);
}

} // namespace Corvane::Helper::Modals

#pragma once
// The modal box: an engine component placed in the store screens' template with its canvas, dimmed background and
// GenericModal, which shows modals (IModalService) as routines on the scheduler: the box scales up along
// scaleAnimCurve over animDuration while its parts pop in one after another, waits for a button, scales down and
// calls the pressed button's callback. Layout documents place it as "ModalService" (fields: the node paths
// "canvas", "backgroundCanvasGroup", "genericModal" below its node, and "animDuration", "subcomponentAnimDuration",
// "subcomponentStartDelay", "subcomponentDelayInterval", "scaleAnimCurve" = "Linear", "EaseInOut" or "Overshoot").
// Init gives it the text manager, the scheduler and the queue. Main thread only (the two events excepted).

#include "economy/storescreens/helpers/IModalService.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/IToastModalQueue.h"
#include "economy/storescreens/helpers/ModalState.h"
#include "economy/storescreens/helpers/RoutineSlot.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Helper::Modals
{

class GenericModal;
class Modal;

class ModalService final : public Ruvadi::Engine::Component, public IModalService
{
public:
    enum class ModalStyle
    {
        Generic = 0,
    };

    // The picture tint when none is given: opaque white.
    static constexpr Ruvadi::Engine::Color DefaultColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The template's values.
    struct Fields
    {
        Ruvadi::Engine::Canvas* Canvas = nullptr;
        Ruvadi::Engine::CanvasGroup* BackgroundCanvasGroup = nullptr;
        float AnimDuration = 0.25f;
        float SubcomponentAnimDuration = 0.15f;
        float SubcomponentStartDelay = 0.05f;
        float SubcomponentDelayInterval = 0.05f;
        Ruvadi::Engine::AnimationCurve ScaleAnimCurve = Ruvadi::Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        Modals::GenericModal* GenericModal = nullptr;
    };
    struct Paths
    {
        std::string Canvas;
        std::string BackgroundCanvasGroup;
        std::string GenericModal;
    };

    ModalService();
    ~ModalService() override;

    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    void SetPaths(Paths paths) { m_paths = std::move(paths); }
    [[nodiscard]] const Paths& GetPaths() const { return m_paths; }

    // The three outlive the service.
    void Init(const Ruvadi::UI::Framework::ITextManager& locManager, Scheduler::IScheduler& scheduleSys,
              ToastModalQueue::IToastModalQueue& modalQueue);
    void Dispose();

    void DisplayMessage(const std::string& message, std::function<void()> okayButtonCallback,
                        std::function<void()> cancelButtonCallback, bool ignoreQueueAndShowImmediately,
                        ToastModalQueue::ToastModalQueuePriority priority, const std::string& noDupesId,
                        bool isArOnly) override;
    void DisplayMessage(ModalMessage message) override;
    [[nodiscard]] bool ModalCurrentlyDisplaying() const override;
    void DismissModal() override;
    std::uint64_t AddOnModalStartDisplay(Listener listener) override;
    void RemoveOnModalStartDisplay(std::uint64_t id) override;
    std::uint64_t AddOnModalEndDisplay(Listener listener) override;
    void RemoveOnModalEndDisplay(std::uint64_t id) override;

    // What the buttons do (the generic modal's buttons call these).
    void OnOkayButton() { m_modalState = ModalState::Okay; }
    void OnCancelButton() { m_modalState = ModalState::Cancel; }
    [[nodiscard]] ModalState State() const { return m_modalState; }
    [[nodiscard]] Modal* CurrentModal() const { return m_currentModal; }

    // Registers "ModalService" and "GenericModal" with layout documents (once; later calls change nothing).
    static void AddLayoutTypes();

protected:
    void Awake() override;
    // The routines refer to the service: they end with it.
    void OnDestroy() override;

private:
    struct Event;

    Moravel::Scheduler::SchedulerPromisePtr DisplayMessageImmediate(ModalMessage message);
    Moravel::Scheduler::SchedulerPromisePtr DisplayModal(std::string message, bool skipOutro,
                                                         std::function<void()> okayButtonCallback,
                                                         std::function<void()> cancelButtonCallback);
    Scheduler::Routine RunDisplayMessage(std::string message, std::function<void()> okayButtonCallback,
                                         std::function<void()> cancelButtonCallback, bool skipIntro, bool skipOutro);
    Scheduler::Routine AnimateSubcomponent(Ruvadi::Engine::RectTransform* rect, float delay);
    Scheduler::Routine RunDismiss();
    void LerpBox(Ruvadi::Engine::RectTransform* rect, bool isScalingUp, float ratio) const;
    void SetBackgroundAlpha(float alpha) const;
    void SetCanvasEnabled(bool enabled) const;
    void ActivateModalStyle(ModalStyle style);
    void HookButtons();
    void ResolvePaths();

    Fields m_fields;
    Paths m_paths;
    std::shared_ptr<Event> m_onModalStartDisplay;
    std::shared_ptr<Event> m_onModalEndDisplay;
    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    Scheduler::IScheduler* m_scheduler = nullptr;
    ToastModalQueue::IToastModalQueue* m_toastModalQueue = nullptr;
    Scheduler::RoutineSlot m_promise;
    std::vector<Moravel::Scheduler::SchedulerPromisePtr> m_subcomponentDelayPromises;
    ModalState m_modalState = ModalState::Pending;
    std::string m_positiveButtonTextDefault;
    std::string m_negativeButtonTextDefault;
    Modal* m_currentModal = nullptr;
    // The declined answer owed to a modal on screen: run when another modal replaces it.
    std::function<void()> m_pendingCancelCallback;
    std::vector<std::shared_ptr<void>> m_childDisposables;
    bool m_buttonsHooked = false;
    // Cleared when the service goes: queued entries, button listeners and handlers that outlive it do nothing.
    std::shared_ptr<ModalService*> m_alive = std::make_shared<ModalService*>(this);
};

} // namespace Corvane::Helper::Modals

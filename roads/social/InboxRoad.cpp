/*
 * Plays the inbox part of a run as a state machine polled once a frame: LateUpdate checks the
 * condition of the current step, then moves m_step on or ends the road with a line that says what
 * went wrong. Screens and rows are read afresh through the UI manager and the inbox controller,
 * while m_frames is the one counter the steps share, so it is set to 0 at each change of step. The
 * collect leaves this polling pattern: Collect presses the button and the controller's observer
 * ends the road, with LateUpdate left to count the frames until the timeout.
 */
#include "roads/social/InboxRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/RewardsLine.h"
#include "roads/base/ShownButtons.h"
#include "social/inbox/InboxController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"

namespace Ruvadi::App
{
namespace
{

namespace Elements = UI::Framework;
using Social::Inbox::InboxController;
using Social::Inbox::InboxTabs;
constexpr const char* kObjectName = "[inbox-road]";
constexpr const char* kInboxButton = "Map_Controller.map_btn_inbox";
// The inbox's first tab, its news (the screen opens on the overflow tab).
constexpr const char* kNewsTabButton = "inbox_tab_0_button";

// Null while there is no UI manager or no InboxController under the id. PrintTabs and Collect
// dereference the result unchecked, relying on WaitForMap, which does not let the road go on
// before this is non-null.
InboxController* Inbox()
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none before the UI manager starts
    return ui != nullptr ? dynamic_cast<InboxController*>(ui->GetController(InboxController::_controllerId)) : nullptr;
}

bool CurrentIs(std::string_view screenId)
{
    const auto current = Core::Singleton<Elements::IUIManager>::Require().CurrScreen();
    return current != nullptr && current->ScreenId() == screenId;
}

// A tap on the button as its view control reports one.
void Tap(Elements::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), Elements::InteractionType::Click);
}

} // namespace

void InboxRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The object is created without --inbox too; the road is then finished at once and LateUpdate
    // returns at its first test.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<InboxRoad>(options.Inbox.empty() ? Asked::No : Asked::Yes);
    road.m_collect = options.Inbox == "collect" || options.Inbox == "collect-full";
    road.m_news = options.Inbox == "news";
    if (options.Inbox.empty())
        road.Finish();
}

void InboxRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForMap:
    {
        if (!Landed() || !CurrentIs(Core::Constants::UIScreenConst::MapId) || Inbox() == nullptr)
            return;
        // Counts consecutive frames without a map prompt: one that shows at count 7 puts it back
        // to 0, and ten clear frames are needed again.
        m_frames = PopupScreensShown::Now().MapPrompt ? 0 : m_frames + 1;
        if (m_frames < kPromptsSettleFrames)
            return;
        const auto button = Elements::UIManagerExtensions::GetElement<Elements::ButtonElement>(kInboxButton);
        if (button == nullptr)
        {
            FinishWithLine("inbox: the map has no inbox button");
            return;
        }
        m_frames = 0;
        m_step = Step::WaitForInbox;
        Tap(*button);
        return;
    }
    case Step::WaitForInbox:
        if (!CurrentIs(Core::Constants::UIScreenConst::InboxId))
        {
            // The screen gets 120 polls to become current; the 121st miss ends the road.
            if (++m_frames > kOpenFrames)
                FinishWithLine("inbox: the inbox did not open");
            return;
        }
        PrintTabs();
        if (m_collect)
            Collect();
        else if (m_news)
        {
            m_frames = 0;
            m_step = Step::PressNews;
        }
        else
            Finish();
        return;
    case Step::PressNews:
        // The screen is current a frame or more before its scene's tabs show.
        if (PressShown(GetRuntime(), kNewsTabButton))
        {
            AppLog().Info("inbox: news tab shown");
            Finish();
        }
        else if (++m_frames > kOpenFrames)
            FinishWithLine("inbox: the news tab cannot be pressed");
        return;
    // Success is not seen here: the observer set in Collect finishes the road, and this step just
    // limits the wait.
    case Step::WaitForCollect:
        if (++m_frames > kAnswerFrames)
            FinishWithLine("inbox: the collect was not answered");
        return;
    }
}

void InboxRoad::PrintTabs() const
{
    const auto& inbox = *Inbox();
    AppLog().Info("inbox: news {0}, messages {1}, overflow {2}, read {3}", inbox.RowCount(InboxTabs::NEWS),
                  inbox.RowCount(InboxTabs::MESSAGES), inbox.RowCount(InboxTabs::OVERFLOW),
                  inbox.RowCount(InboxTabs::READ));
}

void InboxRoad::Collect()
{
    auto& inbox = *Inbox();
    const auto& rows = inbox.MessageRows(InboxTabs::OVERFLOW);
    if (rows.empty())
    {
        FinishWithLine("inbox: no overflow message to collect");
        return;
    }
    Tap(rows.front()->SelectButton());
    // Read straight after the row's tap, in the same frame, so this counts on the selection taking
    // effect within Tap.
    if (!inbox.SelectedMessageRect().Visible() || !inbox.CollectButton().Data()._isActive)
    {
        FinishWithLine("inbox: the first overflow message cannot be collected");
        return;
    }
    inbox.SetCollectObserver(
        [this](const InboxController::CollectAnswer& answer)
        {
            // An answer that comes after the timeout has finished the road prints nothing.
            if (Finished() || m_step != Step::WaitForCollect)
                return;
            Inbox()->SetCollectObserver({});
            // Missing rewards mean a failed collect; a present but empty list is a success,
            // printed as "0 rewards".
            if (!answer.Rewards)
            {
                FinishWithLine(std::string("inbox: collect ") + answer.MessageId + " failed");
                return;
            }
            AppLog().Info("inbox: collect {0} -> {1} rewards", answer.MessageId, answer.Rewards->size());
            AppLog().Info("{0}", RewardsLine::Of(*answer.Rewards));
            PrintTabs();
            Finish();
        });
    m_frames = 0;
    // Set before the tap, since the observer drops answers in any other step, including one given
    // while Tap is still running.
    m_step = Step::WaitForCollect;
    Tap(inbox.CollectButton());
}

} // namespace Ruvadi::App

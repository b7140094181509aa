#include "roads/map/KeyPanelRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"
#include "state/KeyManager.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "state/api/IKeyManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/KeyScreenController.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[key-panel]";
constexpr std::string_view kKeyManager = "key_manager";

UI::Screens::KeyScreenController* Panel()
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get();
    return ui != nullptr ? dynamic_cast<UI::Screens::KeyScreenController*>(
                               ui->GetController(UI::Screens::KeyScreenController::kId))
                         : nullptr;
}

} // namespace

void KeyPanelRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<KeyPanelRoad>();
    road.m_collect = options.CollectKeys;
    road.m_open = options.OpenKeys;
    // Pending once the run has landed (a run that never lands has no panel to show), or from the start when asked
    // to open the panel or to collect.
    auto& steps = runtime.Extension<RoadSteps>();
    steps.Add(std::string(kStep), [&road, &steps]
              { return road.m_step != Step::Done && (road.m_collect || road.m_open || steps.Landings() > 0); });
}

std::string KeyPanelRoad::Line()
{
    const auto* keys = Core::Singleton<State::IKeyManager>::Get();
    const std::int32_t waiting = keys != nullptr ? keys->GetNumFreeKeysAvailable() : 0;
    const State::KeyVaultState vault = State::ReadKeyVault(waiting);
    const std::string timer =
        State::FormatKeyTimer(keys != nullptr ? keys->GetTimeUntilNextFreeKey() : std::chrono::milliseconds(0));
    return Core::Format("key panel: {0} held of {1}, {2} waiting, next key in {3}", vault.Current, vault.Capacity,
                        waiting, timer);
}

void KeyPanelRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    auto& steps = runtime.Extension<RoadSteps>();
    switch (m_step)
    {
    case Step::WaitForLanding:
    {
        if (steps.Landings() == 0 || runtime.FrameCount() <= steps.LandedAtFrame() || !SystemIsUp(kKeyManager))
            return;
        m_before = Line();
        AppLog().Info("{0}", m_before);
        if (!m_collect)
        {
            if (m_open)
                Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{});
            m_step = Step::Done;
            return;
        }
        auto* panel = Panel();
        if (panel == nullptr)
        {
            steps.Fail(kStep, "no key panel controller");
            m_step = Step::Done;
            return;
        }
        Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{});
        // What the collect button's control reports on a click.
        panel->Collect().OnInteraction(panel->Collect().FullId(), UI::Framework::InteractionType::Click);
        m_pressedAtFrame = runtime.FrameCount();
        m_step = Step::WaitForCollection;
        return;
    }
    case Step::WaitForCollection:
    {
        const std::string now = Line();
        if (now != m_before && now.find(" 0 waiting") != std::string::npos)
        {
            AppLog().Info("{0}", now);
            m_step = Step::Done;
        }
        else if (runtime.FrameCount() > m_pressedAtFrame + kGiveUpAfterFrames)
        {
            steps.Fail(kStep, "the collection did not change the panel");
            m_step = Step::Done;
        }
        return;
    }
    case Step::Done:
        return;
    }
}

} // namespace Ruvadi::App

/*
 * Reads the key manager's figures, prints them after the landing and, when asked, opens the key
 * panel or collects the waiting keys through it. LateUpdate runs a two-step machine: the first
 * step prints and either finishes or presses the collect button, the second polls the figures each
 * frame until they show the collection or the frame limit passes. The figures taken before the
 * press are kept as the baseline for that comparison.
 */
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

// Null when no controller has the id or when it is of another type; the UI manager itself must
// exist.
UI::Screens::KeyScreenController* Panel()
{
    return dynamic_cast<UI::Screens::KeyScreenController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(UI::Screens::KeyScreenController::kId));
}

} // namespace

void KeyPanelRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Pending once the run has landed (a run that never lands has no panel to show), or from the start when asked
    // to open the panel or to collect.
    auto& road =
        runtime.CreateObject(kObjectName, &runtime.PersistentScene())
            .AddComponent<KeyPanelRoad>(options.CollectKeys || options.OpenKeys ? Asked::Yes : Asked::OnceLanded);
    road.m_collect = options.CollectKeys;
    road.m_open = options.OpenKeys;
}

KeyPanelRoad::Figures KeyPanelRoad::Now()
{
    const auto& keys = Core::Singleton<State::IKeyManager>::Require();
    // Read once and used for both the vault and the Waiting figure, so the two agree within one
    // line.
    const std::int32_t waiting = keys.GetNumFreeKeysAvailable();
    const State::KeyVaultState vault = State::ReadKeyVault(waiting);
    return {.Held = vault.Current,
            .Capacity = vault.Capacity,
            .Waiting = waiting,
            .NextKey = State::FormatKeyTimer(keys.GetTimeUntilNextFreeKey())};
}

std::string KeyPanelRoad::Line(const Figures& figures)
{
    return Core::Format("key panel: {0} held of {1}, {2} waiting, next key in {3}", figures.Held, figures.Capacity,
                        figures.Waiting, figures.NextKey);
}

void KeyPanelRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::WaitForLanding:
    {
        // Now() requires the key manager, hence the wait for its system as well as for the
        // landing.
        if (!LandedAndSettled(0) || !SystemIsUp(kKeyManager))
            return;
        m_before = Now();
        AppLog().Info("{0}", Line(m_before));
        // Collecting takes precedence: with both options given, the road goes on to the press
        // below, which opens the panel anyway.
        if (!m_collect)
        {
            if (m_open)
                Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{});
            Finish();
            return;
        }
        // Looked up before the open event is sent, so a run without the controller fails with
        // nothing opened.
        auto* panel = Panel();
        if (panel == nullptr)
        {
            Finish("no key panel controller");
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
        // The collection's reply has changed the figures and taken every waiting key.
        const Figures now = Now();
        // A difference alone proves little, since NextKey is compared too: with 3 keys waiting, a
        // timer going from 00:10:00 to 00:09:59 already makes the figures unequal. No waiting keys
        // must be left as well.
        if (now != m_before && now.Waiting == 0)
        {
            AppLog().Info("{0}", Line(now));
            Finish();
        }
        else if (runtime.FrameCount() > m_pressedAtFrame + kGiveUpAfterFrames)
            Finish("the collection did not change the panel");
        return;
    }
    }
}

} // namespace Ruvadi::App

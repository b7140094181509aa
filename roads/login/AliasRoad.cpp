/*
 * Draws a random alias in the naming prompt and submits it, then ends on the server's answer.
 * LateUpdate opens the prompt and presses its two buttons on separate frames, while the
 * subscriptions made in Attach record the drawn name and judge the reply. The two sides meet in
 * m_phase and m_drawn.
 */
#include "roads/login/AliasRoad.h"

#include "app/common/AppLog.h"
#include "avatar/AliasNamingPrompt.h"
#include "avatar/IAliasNameGenerator.h"
#include "avatar/api/AvatarEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/screens/api/PromptEvents.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[alias-road]";

} // namespace

void AliasRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.Alias)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<AliasRoad>();
    road.m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtAliasNameGenerated>::Subscribe(
        [&road](const UI::Screens::EvtAliasNameGenerated& e)
        {
            // Kept to recognise the road's own submit: the answer below counts only if it carries
            // this same name.
            road.m_drawn = e.Alias;
            AppLog().Info("alias: drawn \"{0}\"", e.Alias);
        }));
    road.m_subscriptions.Move(Core::StaticCh<Avatar::EvtAliasNameSubmitted>::Subscribe(
        [&road](const Avatar::EvtAliasNameSubmitted& e)
        {
            // Only the answer to the road's own submit: the profile's alias panel submits one of its own for a
            // player without an alias.
            if (road.Finished() || road.m_phase != Phase::Submitted || e.Alias != road.m_drawn)
                return;
            AppLog().Info("alias \"{0}\" -> {1}", e.Alias, Protocol::EnumNameOrNumber(e.StatusCode));
            road.Finish(e.StatusCode != Protos::StatusCode::SUCCESS ? "the alias was refused" : "");
        }));
}

void AliasRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
    {
        // There is no timeout: the road looks again each frame until it has landed and the names
        // are loaded.
        const auto* names = Core::Singleton<Avatar::IAliasNameGenerator>::Get(); // absent: the lists never come
        if (!Landed() || names == nullptr || !names->HasNames())
            return;
        // The road shares ownership of the prompt because it presses its buttons on the following
        // frames.
        m_prompt = std::make_shared<Avatar::AliasNamingPrompt>();
        Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(
            UI::Screens::EvtOpenPrompt{.Data = m_prompt, .OnPromptOpened = {}});
        m_phase = Phase::Opened;
        return;
    }
    case Phase::Opened:
        m_prompt->OptionalButton->OnClickButton();
        m_phase = Phase::Drawn;
        return;
    case Phase::Drawn:
        m_prompt->FirstButton->OnClickButton();
        m_phase = Phase::Submitted;
        return;
    case Phase::Submitted:
        // Nothing is left to poll; the EvtAliasNameSubmitted callback finishes the road.
        return;
    }
}

} // namespace Ruvadi::App

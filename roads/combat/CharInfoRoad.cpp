/*
 * Opens the character info screen for one hero and reports when it is ready, as a small state
 * machine polled once a frame. Attach creates the component only when the option is given;
 * LateUpdate then waits for the landing, calls Open, and waits for the models. The models' event
 * does no work of its own: it sets a flag that LateUpdate reads together with the shown screen.
 * Success and failure both end in Finish, which gets a text only for a failure.
 */
#include "roads/combat/CharInfoRoad.h"

#include "app/common/AppLog.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "avatar/ui/CharacterScreenEvents.h"
#include "boot/ISceneManager.h"
#include "boot/SceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/KnownNames.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/EvtRosterListUpdate.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[charinfo]";
using Avatar::UI::CharacterInfoScreenController;

} // namespace

void CharInfoRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.CharInfo)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CharInfoRoad>();
    road.m_hero = *options.CharInfo;
    // The handler holds the component by reference, so the subscription must not outlive it:
    // OnDestroy disposes m_listening.
    road.m_listening = Core::StaticCh<Avatar::UI::EvtCharacterInfoAllModelsLoaded>::Subscribe(
        [&road](const Avatar::UI::EvtCharacterInfoAllModelsLoaded&) { road.m_modelsReady = true; });
}

const CharacterInfoScreenController* CharInfoRoad::ShownScreen()
{
    const auto& ui = Core::Singleton<UI::Framework::IUIManager>::Require();
    const auto screen = ui.CurrScreen();
    if (screen == nullptr || screen->ScreenId() != CharacterInfoScreenController::SCREEN_ID)
        return nullptr;
    // A controller of another type under this id gives null as well, which LateUpdate reads as a
    // screen that is not shown yet.
    return dynamic_cast<const CharacterInfoScreenController*>(
        ui.GetController(CharacterInfoScreenController::CONTROLLER_ID));
}

std::string CharInfoRoad::ReadyLine(const CharacterInfoScreenController& screen)
{
    const auto& [left, right] = screen.ShownNeighbours();
    return Core::Format("charinfo: {0} level {1}, shards {2}, neighbours {3} | {4}", screen.SelectedCharacterKey(),
                        screen.Text("chinfo_txt_level").Data()._text, screen.Text("chinfo_text_xp").Data()._text, left,
                        right);
}

void CharInfoRoad::Open()
{
    const auto heroes = Core::Singleton<State::IRosterManager>::Require().GetRosterSortedByUnlocked();
    // Checked before the push: an unknown hero ends the step with the known names and no screen
    // opened.
    if (std::find(heroes.begin(), heroes.end(), m_hero) == heroes.end())
    {
        Finish(Core::Format("the roster lists no hero {0}; {1}", m_hero, KnownNames("heroes", heroes)));
        return;
    }
    // As the roster screen opens a hero: the push, its list, then the hero.
    m_modelsReady = false;
    // The flag is cleared before the push, so an event of an earlier opening does not count and
    // one sent during the push is kept.
    Core::Singleton<UI::Framework::IUIManager>::Require().Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(CharacterInfoScreenController::SCREEN_ID), UI::Framework::UIScreenData::ContextMap(), true,
        std::nullopt, false, std::string()));
    Core::StaticCh<UI::Screens::EvtRosterListUpdate>::Send(UI::Screens::EvtRosterListUpdate(heroes));
    Core::StaticCh<UI::Framework::EvtCurrentCharacter>::Set(UI::Framework::EvtCurrentCharacter(m_hero));
    m_openedAtFrame = GetRuntime().FrameCount();
    m_step = Step::WaitForModels;
}

void CharInfoRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::WaitForLanding:
    {
        // After the landing's own loading screen has gone (the map hides it when ready), as a player's tap would.
        if (!LandedAndSettled(0))
            return;
        const auto& scenes = Core::Singleton<Boot::ISceneManager>::Require();
        const bool loading = scenes.IsBusy() || scenes.IsSceneActive(Boot::SceneManager::LOADING_SCREEN_NAME);
        // A loading screen that stays up does not hold the road for ever: after the long settling
        // Open runs regardless.
        if (!loading || LandedAndSettled(kGiveUpAfterFrames))
            Open();
        return;
    }
    case Step::WaitForModels:
    {
        // Readiness is tested before the limit. Opened at frame 1000, the wait lasts through frame
        // 1900; at 1901 a ready screen still passes and an unready one fails.
        const auto* screen = ShownScreen();
        if (screen != nullptr && m_modelsReady && screen->SelectedCharacterKey() == m_hero)
        {
            AppLog().Info("{0}", ReadyLine(*screen));
            Finish();
        }
        else if (runtime.FrameCount() > m_openedAtFrame + kGiveUpAfterFrames)
            Finish(screen == nullptr ? std::string("the character info screen did not show")
                                     : std::string("the hero models were not all ready"));
        return;
    }
    }
}

} // namespace Ruvadi::App

/*
 * Drives the profile screens in a run from up to three options: a profile to open, a code name to
 * submit and a preset slot to press. Attach lends the component out as the profile observer and
 * registers a step that waits on Pending(). LateUpdate starts each requested action once, trying
 * again each frame while the UI or controller it needs is absent. The observer callbacks log what
 * the screens report, and some of them also mark an action as finished.
 */
#include "app/ProfileRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "social/profile/HeroProfileData.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextInputElement.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

namespace F = UI::Framework;
namespace Profile = Social::Profile;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[profile-road]";

// What a tap on the button does.
bool Press(const F::ButtonElement& button)
{
    // The action is held in a local, so a handler that changes the button's data does not replace
    // the one being run.
    const auto action = button.Data()._actionClick;
    if (!action)
        return false;
    action();
    return true;
}

// Null when there is no UI, no such controller or one of another type; callers leave their flag
// unset and so try again next frame.
template <class T> T* Controller(const char* id)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // none: the screens never came up
    return ui != nullptr ? dynamic_cast<T*>(ui->GetController(id)) : nullptr;
}

} // namespace

void ProfileRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ProfileRoad>();
    road.m_profile = options.Profile;
    road.m_codename = options.Codename;
    road.m_preset = options.Preset;
    road.m_hook = Core::Singleton<Profile::IPlayerProfileRoadObserver>::Lend(road);
    // The observer is lent before this test, so the callbacks log even in a run that asks for none
    // of the three actions.
    if (road.m_profile || road.m_codename || road.m_preset)
        runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.Pending(); });
}

bool ProfileRoad::Pending() const
{
    // The profile and the code name wait for a report from the screens, while the preset is done
    // once pressed. With only a code name given, this stays true after the submit until
    // OnCodenameAnswer, or until the submit button proves to have no action.
    return (m_profile && !m_profileShown) || (m_codename && !m_codenameAnswered) || (m_preset && !m_presetPressed);
}

void ProfileRoad::LateUpdate()
{
    if (!Pending() || GetRuntime().Extension<RoadSteps>().Landings() == 0)
        return;
    if (m_profile && !m_profileOpened)
        OpenProfile();
    if (m_codename && !m_codenameSent)
        EditCodename();
    if (m_preset && !m_presetPressed)
        PressPreset();
}

void ProfileRoad::OpenProfile()
{
    auto* ui = Core::Singleton<F::IUIManager>::Get();
    if (ui == nullptr)
        return;
    // Set before the push, so the screen is pushed once although the step stays pending until a
    // state is reported.
    m_profileOpened = true;
    const bool editor = *m_profile == "edit";
    ui->Push(std::make_shared<F::UIScreenData>(std::string(UIScreenConst::PlayerProfileId),
                                               editor ? F::UIScreenHelper::AvatarCustomizationContextualData()
                                                      : F::UIScreenData::ContextMap{},
                                               true, std::nullopt, false, std::string()));
}

void ProfileRoad::EditCodename()
{
    auto* panel =
        Controller<Profile::PlayerProfileCodenameController>(Profile::PlayerProfileCodenameController::ControllerId);
    if (panel == nullptr)
        return;
    // The answer may take many frames, and without this flag each of them would submit the name
    // again.
    m_codenameSent = true;
    (void)Press(panel->EditButton());
    panel->Input().SetInputText(*m_codename, {});
    if (!Press(panel->ApproveButton()))
    {
        // With nothing submitted no answer will come, so the step is failed and also marked
        // answered; otherwise it would stay pending.
        GetRuntime().Extension<RoadSteps>().Fail(std::string(kStep), "the code-name panel has no submit");
        m_codenameAnswered = true;
    }
}

void ProfileRoad::PressPreset()
{
    auto* window =
        Controller<Profile::PlayerProfilePresetController>(Profile::PlayerProfilePresetController::ControllerId);
    if (window == nullptr)
        return;
    // Set before the slot is checked, so a slot that does not exist ends the step too instead of
    // failing again every frame.
    m_presetPressed = true;
    (void)Press(window->OpenButton());
    const auto& slots = window->Slots();
    // Slots count from 0: with 4 slots, 3 is the last one and 4 fails the step.
    if (*m_preset >= static_cast<int>(slots.size()))
    {
        AppLog().Info("preset: slot {0} -> none of {1} slots", *m_preset, slots.size());
        GetRuntime().Extension<RoadSteps>().Fail(std::string(kStep), "no such preset slot");
        return;
    }
    (void)Press(slots[static_cast<std::size_t>(*m_preset)]->Button());
}

void ProfileRoad::OnProfileState(std::string_view state)
{
    AppLog().Info("profile: state {0}", state);
    // For "edit" only the state PlayerProfileAvatar counts. For another value, any state except
    // PlayerProfileAvatar and HeroProfile does.
    if (m_profile && (*m_profile == "edit") == (state == "PlayerProfileAvatar") && state != "HeroProfile")
        m_profileShown = true;
}

void ProfileRoad::OnHeroProfile(const HeroFigures& figures)
{
    AppLog().Info("hero profile: level {0}, XP {1}/{2}, ATK {3}, DEF {4}, HP {5}, coins {6}", figures.Level,
                  figures.XpHeld, figures.XpNeeded, figures.Attack, figures.Defense, figures.HP, figures.Coins);
    // The HeroProfile state does not finish the step by itself; for "hero" the arrival of the
    // figures does.
    if (m_profile && *m_profile == "hero")
        m_profileShown = true;
}

void ProfileRoad::OnCodenameAnswer(std::string_view codename, std::string_view message)
{
    AppLog().Info("codename: {0} -> {1}", codename, message);
    // Any answer finishes the step, whatever its message says.
    m_codenameAnswered = true;
}

void ProfileRoad::OnPresetSlot(int index, bool locked)
{
    AppLog().Info("preset: slot {0} -> {1}", index, locked ? "locked" : "selected");
}

void ProfileRoad::OnPictureFromFile(std::string_view file)
{
    AppLog().Info("profile picture: from {0}", file);
}

void ProfileRoad::OnPictureDownload(std::string_view url)
{
    AppLog().Info("profile picture: download {0}", url);
}

void ProfileRoad::OnPartApplied(std::string_view partId, std::span<const std::string> conflicts)
{
    std::string list;
    for (const std::string& conflict : conflicts)
    {
        // Conflicts "a" and "b" are logged as [a, b], and none as [].
        if (!list.empty())
            list.append(", ");
        list.append(conflict);
    }
    AppLog().Info("avatar editor: part {0} applied, conflicts [{1}]", partId, list);
}

void ProfileRoad::OnSlider(std::string_view shape, float positive, float negative)
{
    AppLog().Info("avatar editor: slider {0} positive {1} negative {2}", shape, Profile::FormatFloat(positive),
                  Profile::FormatFloat(negative));
}

void ProfileRoad::OnSaved(std::uint32_t presetIndex, std::string_view status, int width, int height)
{
    AppLog().Info("avatar editor: saved preset {0} -> {1}, portrait {2}x{3}", presetIndex, status, width, height);
}

} // namespace Ruvadi::App

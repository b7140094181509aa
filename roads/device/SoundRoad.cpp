/*
 * Attach prints the vibration line, hooks the journal's log and records what the command line
 * asked for; Update then plays a drag of the music slider in two stages. First PressSettingsButton
 * waits for a calm map and presses the button, then DragMusicSlider waits for the slider to
 * settle, moves it and finishes the road. Both stages poll once a frame and simply return while
 * something is missing, so a screen that opens late costs nothing but frames.
 */
#include "roads/device/SoundRoad.h"

#include "app/common/AppLog.h"
#include "cinematics/haptics/api/IHapticsManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/sound/SoundEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "roads/base/PopupScreensWatch.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[sound-road]";

// Sends the event to the handlers of the object other than the slider itself, whose value the road sets as the drag
// would leave it.
template <typename H, typename Send> void SendBesideSlider(Engine::GameObject& object, Send send)
{
    // The matching components are gathered first and held by shared pointers, because a handler
    // may add or remove components on the object while it runs.
    std::vector<std::shared_ptr<Engine::Component>> handlers;
    for (const auto& component : object.Components())
        if (dynamic_cast<H*>(component.get()) != nullptr && dynamic_cast<Engine::Slider*>(component.get()) == nullptr &&
            component->IsActiveAndEnabled())
            handlers.push_back(component);
    for (const auto& component : handlers)
        send(*dynamic_cast<H*>(component.get()));
}

} // namespace

void SoundRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<SoundRoad>(options.MusicVolume ? Asked::Yes : Asked::No);
    road.m_musicVolume = options.MusicVolume;
    // Screens steps given open what they open; without them the road opens settings as a player does.
    road.m_pressSettings = options.MusicVolume.has_value() && options.Screens.empty();
    road.m_soundLog = options.SoundLog;
    // Get: a run without a vibration service prints no line.
    if (const auto* haptics = Core::Singleton<Cinematics::Haptics::IHapticsManager>::Get())
        AppLog().Info("{0}", HapticsLine(haptics->HasVibrations()));
    // The listener captures nothing of the road; it is OnDestroy that ties its life to the road by
    // clearing it.
    if (road.m_soundLog)
        Engine::SoundEngine::Of(runtime).Journal().SetWriteListener([](const Engine::SoundJournalEntry& entry)
                                                                    { AppLog().Info("{0}", entry.Line()); });
}

std::string SoundRoad::HapticsLine(bool hasVibrations)
{
    return Core::Format("haptics: HasVibrations {0}", hasVibrations ? "true" : "false");
}

std::optional<std::string> SoundRoad::SummaryNow()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: a run torn down already
    if (runtime == nullptr)
        return std::nullopt;
    const auto& engine = Engine::SoundEngine::Of(*runtime);
    std::string banks;
    for (const auto& name : engine.Banks().LoadedBankNames())
    {
        if (!banks.empty())
            banks += ", ";
        banks += name;
    }
    return Core::Format("sound: {0} voices played, {1} playing, banks [{2}]", engine.VoicesPlayed(),
                        engine.PlayingCount(), banks);
}

void SoundRoad::OnDestroy()
{
    // An empty function removes the listener set in Attach; without --sound-log the journal is
    // left untouched.
    if (m_soundLog)
        Engine::SoundEngine::Of(GetRuntime()).Journal().SetWriteListener({});
}

void SoundRoad::Update()
{
    if (m_musicVolume && !Finished() && PressSettingsButton())
        DragMusicSlider();
}

bool SoundRoad::PressSettingsButton()
{
    if (!m_pressSettings)
        return true;
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none before the UI manager starts
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    if (!Landed() || current == nullptr || current->ScreenId() != Core::Constants::UIScreenConst::MapId)
        return false;
    // Counts calm frames in a row; an open prompt sets it back to 0, so the press comes in the
    // tenth frame without one at the earliest.
    m_mapSettledFrames = PopupScreensShown::Now().MapPrompt ? 0 : m_mapSettledFrames + 1;
    if (m_mapSettledFrames < kSettleFrames)
        return false;
    auto* object = GetRuntime().Find(kSettingsButton);
    auto* button = object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr || !button->IsInteractable())
        return false;
    // A tap as the player's: the screen's control opens settings, and the button's audio handler plays its tap.
    button->Press();
    m_pressSettings = false;
    // False even after the press: the cleared flag lets the next frame's call through to the
    // slider, which the settings screen may not show yet.
    return false;
}

void SoundRoad::DragMusicSlider()
{
    auto& runtime = GetRuntime();
    auto* object = runtime.Find(kMusicSlider);
    auto* slider = object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<Engine::Slider>() : nullptr;
    if (slider == nullptr || !slider->IsActiveAndEnabled())
    {
        // A slider that goes away restarts the wait when it shows again.
        m_sliderShownAt.reset();
        return;
    }
    if (!m_sliderShownAt)
        m_sliderShownAt = runtime.FrameCount();
    // First seen in frame 200, the slider is dragged in frame 210.
    if (runtime.FrameCount() - *m_sliderShownAt < kSettleFrames)
        return;
    // The order is that of a real drag: down, begin, value, end, up. Handlers of the last two
    // therefore run after the new value is on the slider.
    Engine::PointerEventData press;
    SendBesideSlider<Engine::IPointerDownHandler>(*object, [&press](auto& h) { h.OnPointerDown(press); });
    SendBesideSlider<Engine::IBeginDragHandler>(*object, [&press](auto& h) { h.OnBeginDrag(press); });
    // The volume is a share of the slider's range: 0.4 on a slider from 20 to 100 gives 20 + 80 *
    // 0.4 = 52.
    const float value = slider->MinValue() + (slider->MaxValue() - slider->MinValue()) * *m_musicVolume;
    slider->SetValue(value);
    SendBesideSlider<Engine::IEndDragHandler>(*object, [&press](auto& h) { h.OnEndDrag(press); });
    SendBesideSlider<Engine::IPointerUpHandler>(*object, [&press](auto& h) { h.OnPointerUp(press); });
    // Ends the polling: Update checks Finished, so the drag happens once.
    Finish();
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(*m_musicVolume));
    AppLog().Info("settings: music slider at {0}", shown);
}

} // namespace Ruvadi::App

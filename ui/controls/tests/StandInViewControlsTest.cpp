// The model view's stand-in, which reports a requested load on the next frame (and an unload calls it off), and the
// audio control, which runs the list of each played key through the audio manager.

#include "cinematics/api/IAudioManager.h"
#include "cinematics/api/tests/QuietAudioManager.h"
#include "core/Singleton.h"
#include "ui/controls/AudioUIControl.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/ModelElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

class ModelStandIn : public testing::Test
{
protected:
    ModelStandIn()
    {
        auto& object = m_scene.Object("model");
        m_control = &object.AddComponent<ModelStandInUIControl>();
        m_control->SetId("Popup_Controller.character_model");
        EXPECT_TRUE(m_control->Register(false));
    }

    Testing::EffectScene m_scene;
    std::shared_ptr<Framework::ModelElement> m_element =
        m_scene.Make<Framework::ModelElement>("Popup_Controller", "character_model");
    ModelStandInUIControl* m_control = nullptr;
    int m_loaded = 0;
};

TEST_F(ModelStandIn, ReportsACharacterLoadOnTheFrameAfterItsRequest)
{
    m_element->LoadCharacterModel("hero_vexa", [this] { ++m_loaded; });
    m_scene.Frame(); // the element tells the control
    EXPECT_EQ(m_control->ShownModel(), "hero_vexa");
    EXPECT_EQ(m_loaded, 0);
    m_scene.Frames(2);
    EXPECT_EQ(m_loaded, 1);
    m_scene.Frames(3);
    EXPECT_EQ(m_loaded, 1) << "one report per load";
}

TEST_F(ModelStandIn, ReportsTheAvatarAndAnUnloadCallsAPendingReportOff)
{
    m_element->LoadPlayerAvatar([this] { ++m_loaded; });
    m_scene.Frame();
    EXPECT_EQ(m_control->ShownModel(), "avatar");
    m_element->UnloadModel();
    EXPECT_EQ(m_control->ShownModel(), "");
    EXPECT_FALSE(m_control->ReportPending());
    m_scene.Frames(3);
    EXPECT_EQ(m_loaded, 0);
}

class RecordingAudio final : public Cinematics::Testing::QuietAudioManager
{
public:
    void ExecuteActions(const Cinematics::AudioActionList& list,
                        const Cinematics::IAudioActionHandler* handler) override
    {
        for (const auto& node : list.audioActions)
            Played.push_back(node.ActionContext()->Name() + "@" + (handler != nullptr ? handler->HandlerName() : ""));
    }

    std::vector<std::string> Played;
};

TEST(AudioControl, PlaysTheListOfEachKeyAgainAndNothingForAnUnknownKey)
{
    RecordingAudio audio;
    const auto swap = Core::Singleton<Cinematics::IAudioManager>::Temp(audio);
    Testing::EffectScene scene;
    auto element = scene.Make<Framework::AudioElement>("Popup_Controller", "audio_controller");
    auto& control = scene.Object("popup audio").AddComponent<AudioUIControl>();
    auto list = std::make_shared<Cinematics::AudioActionList>();
    list->audioActions.emplace_back(Cinematics::AudioEventActionContext::Named("Play_Unlock"));
    control.SetAudioEvents({Cinematics::AudioEvent{.Id = "CharacterUnlock", .AudioActions = list}});
    control.SetId("Popup_Controller.audio_controller");
    ASSERT_TRUE(control.Register(false));

    element->Play("CharacterUnlock");
    element->Play("CharacterUnlock");
    element->Play("PlayerLevelUp");
    EXPECT_EQ(audio.Played, (std::vector<std::string>{"Play_Unlock@popup audio", "Play_Unlock@popup audio"}));
}

} // namespace
} // namespace Ruvadi::UI::Controls

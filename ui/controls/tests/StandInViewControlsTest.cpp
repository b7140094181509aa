// The model view's stand-in, which reports a requested load on the next frame (and an unload calls it off), and the
// audio control, which runs the list of each played key through the audio manager.

#include "core/Singleton.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/tests/EffectTestScene.h"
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

} // namespace
} // namespace Ruvadi::UI::Controls

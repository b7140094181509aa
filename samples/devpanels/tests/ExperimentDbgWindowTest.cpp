/*
 * Draws the experiments panel first without a manager, then with a fake one swapped into the
 * singleton, and compares the recorded texts. The same panel is used throughout, so it has to pick
 * up the manager and its changed list at draw time.
 */
#include "samples/devpanels/ExperimentDbgWindow.h"

#include "core/Singleton.h"
#include "engine/GuiRecorder.h"
#include "state/api/IGmtManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Template lookups return null and the counts zero; the test works through the experiment list it
// fills in and the number of downloads asked for.
class ExperimentGmt final : public State::IGmtManager
{
public:
    const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view) const override { return nullptr; }
    const Protos::Gmt::RuvadiGMTProto* FindTemplate(State::TemplateKey) const override { return nullptr; }
    std::shared_ptr<const State::GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo&) const override
    {
        return nullptr;
    }
    std::vector<std::int32_t> DebugGetExperimentList() const override { return Experiments; }
    void DebugDownloadGmts() override { ++Downloads; }
    std::size_t Count() const override { return 0; }
    std::int64_t BasisBatchId() const override { return 0; }

    std::vector<std::int32_t> Experiments;
    int Downloads = 0;
};

std::vector<std::string> Texts(const Engine::GuiRecorder& gui)
{
    std::vector<std::string> texts;
    for (const auto& element : gui.Elements())
        texts.push_back(element.Text);
    return texts;
}

TEST(ExperimentDbgWindow, ListsTheExperimentsAndAsksForADownloadWhenPressed)
{
    Engine::GuiRecorder gui;
    ExperimentDbgWindow panel(gui);
    EXPECT_EQ(panel.PanelId(), "experiments");
    EXPECT_EQ(panel.MenuEntry(), "Experiments");
    EXPECT_EQ(panel.PanelHeight(), 0);

    // No manager has been swapped in yet, and the panel must then draw nothing at all.
    gui.BeginPass();
    panel.Draw();
    EXPECT_TRUE(gui.Elements().empty());

    ExperimentGmt gmt;
    // gmt is declared before swap, so it is destroyed after it and outlives the replacement.
    const auto swap = Core::Singleton<State::IGmtManager>::Temp(gmt);
    gui.BeginPass();
    panel.Draw();
    // An empty experiment list is shown as a dash, and drawing the button without a press starts
    // no download.
    EXPECT_EQ(Texts(gui), (std::vector<std::string>{"Active Exp: ", "-", "Download GMTs"}));
    EXPECT_EQ(gmt.Downloads, 0);

    // The ids are shown in the order the manager gives them, not sorted.
    gmt.Experiments = {12, 7, 300};
    gui.PressNext("Download GMTs");
    gui.BeginPass();
    panel.Draw();
    EXPECT_EQ(Texts(gui), (std::vector<std::string>{"Active Exp: ", "12, 7, 300", "Download GMTs"}));
    EXPECT_EQ(gmt.Downloads, 1);
}

} // namespace
} // namespace Ruvadi::App

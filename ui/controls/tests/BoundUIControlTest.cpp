// The bound-control shape on a plain behaviour: the hooks in their order, the traits' channels and the character
// rebinding, a render that throws.

#include "ui/controls/BoundUIControl.h"

#include "core/StaticCh.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::TextData;
using Framework::Testing::WrittenText;
using Strings = std::vector<std::string>;

// Takes a control bound to a text record through registration, binding and rendering, and compares
// the hooks it received, as strings, with the expected order. A test makes a record under a
// controller and an element name, creates a probe control whose id joins the two with a dot,
// registers it and writes to the record. The probe adds a line to Calls for each hook, and the
// fixture's log collects what the base class reports. Two sets of traits, the default one and a
// reduced one, show what the traits switch.
TextData Text(std::string text)
{
    TextData data;
    data.Text = std::move(text);
    return data;
}

// A control that notes its hooks.
template <BoundControlTraits Traits> class ProbeBound final : public BoundUIControl<Engine::Component, TextData, Traits>
{
public:
    static constexpr const char* kLogGroup = "test.bound_probe";
    Strings Calls;
    // Throws from Render while set.
    bool FailRender = false;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        // A local static of a template's member exists once per instantiation, so each set of
        // traits holds its own reference, made at first use under the same name.
        static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Trace);
        return s_log;
    }
    void FindComponents() override { Calls.emplace_back("lookups"); }
    void AfterRegistration() override { Calls.emplace_back("registered"); }
    void Render(const TextData& record) override
    {
        // Thrown before the note is added, so a failed render leaves no entry in Calls.
        if (FailRender)
            throw std::runtime_error("no font");
        // Data() still returns the previous record while Render runs, which is why the line can
        // pair new and old; at the first render the old text is empty.
        Calls.push_back("render " + record.Text + " after '" + this->Data().Text + "'");
    }
    // Notes the id as it stands after binding, which for a character control is no longer the one
    // it was given.
    void AfterBinding() override { Calls.push_back(this->IsRegistered() ? "bound " + this->Id() : "unbound"); }
    void OnCleanup() override { Calls.emplace_back("cleanup"); }
};

using AllChannels = ProbeBound<BoundControlTraits{}>;
using InfoOnly = ProbeBound<BoundControlTraits{.Channels = kInfoOnly, .CharacterIds = false, .WorldCamera = false}>;

class BoundShape : public testing::Test
{
protected:
    template <typename C> C& Control(std::string id, Framework::UIControlType type = Framework::UIControlType::Default)
    {
        // Placed under the canvas because the default traits look up a world camera. The name is
        // built from the id before the id is moved away below.
        auto& control = m_scene.Object("control " + id, &m_canvas).AddComponent<C>();
        control.SetId(std::move(id));
        control.SetUIType(type);
        return control;
    }
    Engine::GameObject& Canvas()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        return canvas;
    }

    // Must come before m_canvas, whose initialiser calls Canvas() and so already uses the scene.
    Framework::Testing::ControlScene m_scene;
    Engine::GameObject& m_canvas = Canvas();
    Framework::Testing::GroupLog m_log{AllChannels::kLogGroup};
};

TEST_F(BoundShape, RunsTheHooksInRegistrationOrderAndRendersEachChangeAgainstTheLastRecord)
{
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    // Written before the control exists, so this text is rendered during Register, between
    // "registered" and "bound". The second text is written after it and gives a render alone.
    title->Write(Text("Sale"));
    auto& control = Control<AllChannels>("Store_Controller.txt_title");
    EXPECT_TRUE(control.Register(false));
    title->Write(Text("Sold out"));
    EXPECT_EQ(control.Calls, (Strings{"lookups", "registered", "render Sale after ''",
                                      "bound Store_Controller.txt_title", "render Sold out after 'Sale'"}));
    EXPECT_EQ(control.Data().Text, "Sold out");
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(BoundShape, ARenderThatThrowsIsLoggedAndTheControlStaysBound)
{
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    auto& control = Control<AllChannels>("Store_Controller.txt_title");
    ASSERT_TRUE(control.Register(false));
    control.FailRender = true;
    title->Write(Text("Sale"));
    EXPECT_EQ(m_log.Lines, Strings{"Render for element with id Store_Controller.txt_title failed: no font"});
    control.FailRender = false;
    title->Write(Text("Sold out"));
    EXPECT_TRUE(control.IsRegistered());
    // The render of "Sale" failed, yet "Sale" is the previous record here: the record is stored
    // even when its render throws.
    EXPECT_EQ(control.Calls.back(), "render Sold out after 'Sale'");
}

TEST_F(BoundShape, TheTraitsChannelsDecideWhichRequestsAreAnswered)
{
    m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    m_scene.Make<WrittenText>("Store_Controller", "txt_body");
    auto& all = Control<AllChannels>("Store_Controller.txt_title");
    auto& info = Control<InfoOnly>("Store_Controller.txt_body");
    ASSERT_TRUE(all.Register(false));
    ASSERT_TRUE(info.Register(false));
    Strings answered;
    // Holds the subscription while the requests are sent. Declared after answered, it is destroyed
    // first, so the callback cannot outlive the vector it writes to.
    Core::ChList listen;
    listen.Move(Core::StaticCh<Framework::EvtOnRequestElementPos>::Subscribe(
        [&](const Framework::EvtOnRequestElementPos& evt) { answered.push_back(evt.ElementId); }));
    Core::StaticCh<Framework::EvtRequestElementPos>::Send(
        Framework::EvtRequestElementPos("Store_Controller.txt_title"));
    Core::StaticCh<Framework::EvtRequestElementPos>::Send(Framework::EvtRequestElementPos("Store_Controller.txt_body"));
    // Both controls are registered, but only the one with the default channels replies. No frame
    // runs before the check, so the reply is given within Send.
    EXPECT_EQ(answered, Strings{"Store_Controller.txt_title"});
    // Without a world camera look-up, a control off any canvas registers without the error.
    auto& loose = m_scene.Object("loose").AddComponent<InfoOnly>();
    loose.SetId("Store_Controller.txt_body");
    EXPECT_TRUE(loose.Register(false));
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(BoundShape, ACharacterControlBindsOnceAtRegistrationWithTheStoredCharacter)
{
    m_scene.Make<WrittenText>("Character_Controller", "C1_Portrait");
    Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter("C1"));
    // The stored character C1 turns the id "Portrait" into "Character_Controller.C1_Portrait", the
    // record made above. Calls holds one render and one binding, and the double space in the
    // render line is the record's empty text.
    auto& control = Control<AllChannels>("Portrait", Framework::UIControlType::Character);
    ASSERT_TRUE(control.Register(false));
    EXPECT_EQ(control.Calls,
              (Strings{"lookups", "registered", "render  after ''", "bound Character_Controller.C1_Portrait"}));
    // A control without character ids keeps its id.
    auto& plain = Control<InfoOnly>("Portrait", Framework::UIControlType::Character);
    ASSERT_TRUE(plain.Register(false));
    // The type asked for was Character; without character ids, registration sets it back to
    // Default and still succeeds, though no record is called "Portrait".
    EXPECT_EQ(plain.UIType(), Framework::UIControlType::Default);
    EXPECT_EQ(plain.Id(), "Portrait");
}

} // namespace
} // namespace Ruvadi::UI::Controls

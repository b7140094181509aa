// The QR code display: a code is made only when the text changes, the replaced code is freed (ten records of one
// text leave one texture), the sprite carries the text's name, clean-up frees the last code, and an object without an
// image is refused with the control's error.

#include "ui/controls/QRCodeUIControl.h"

#include "boot/services/QRCodeManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/LiveCount.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/elements/QRCodeElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

// Checks the code display by setting a text on its element, stepping one frame and looking at the
// image's sprite. Ownership is checked through the engine's live counts of textures and sprites,
// compared with a baseline taken before the control is bound. The element exists before any
// control registers, and both must carry the same id.
[[maybe_unused]] const Core::LogGroup& s_codeLog =
    Core::LogGroup::Create(QRCodeUIControl::kLogGroup, Core::LogLevel::Info);

class QRCodeDisplay : public testing::Test
{
protected:
    QRCodeUIControl& Bind(bool withImage = true)
    {
        auto& object = m_scene.Object("code");
        object.AddComponent<Engine::RectTransform>();
        if (withImage)
            m_image = &object.AddComponent<Engine::Image>();
        auto& control = object.AddComponent<QRCodeUIControl>();
        control.SetId("QR_Controller.code");
        // Registration is expected to succeed even without an image; the refusal shows up in the
        // log once a text is to be displayed.
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    [[nodiscard]] static Engine::LiveCounts Now() { return Engine::LiveCounts::Now(); }

    Testing::EffectScene m_scene;
    // The manager registers itself with the scene's system manager.
    std::shared_ptr<Boot::Services::QRCodeManager> m_qr = std::make_shared<Boot::Services::QRCodeManager>();
    Core::Singleton<Boot::Services::IQRCodeManager>::Restore m_qrSwap =
        Core::Singleton<Boot::Services::IQRCodeManager>::Temp(m_qr);
    std::shared_ptr<Framework::QRCodeElement> m_element =
        m_scene.Make<Framework::QRCodeElement>("QR_Controller", "code", std::string());
    // Stays null when Bind is called without an image, so that test must not touch it.
    Engine::Image* m_image = nullptr;
    Testing::GroupLog m_log{QRCodeUIControl::kLogGroup};
};

TEST_F(QRCodeDisplay, TenRecordsOfOneTextLeaveOneCodeAndANewTextReplacesIt)
{
    const Engine::LiveCounts before = Now();
    QRCodeUIControl& control = Bind();
    for (int i = 0; i < 10; ++i)
    {
        m_element->SetTextToEncode("ruvadi-sample");
        // A frame after each record lets the control handle all ten separately; without it they
        // could merge into one change and prove nothing about repeats.
        m_scene.Frame();
    }
    ASSERT_NE(m_image->GetSprite(), nullptr);
    EXPECT_EQ(m_image->GetSprite()->Name(), "ruvadi-sample");
    ASSERT_NE(m_image->GetSprite()->Texture(), nullptr);
    EXPECT_EQ(m_image->GetSprite()->Texture()->Width(), 256);
    EXPECT_EQ(m_image->GetSprite()->Texture()->Height(), 256);
    EXPECT_EQ(Now().Textures, before.Textures + 1);
    EXPECT_EQ(Now().Sprites, before.Sprites + 1);
    const Engine::Sprite* first = m_image->GetSprite();
    EXPECT_EQ(control.CodeSprite().get(), first);

    m_element->SetTextToEncode("another text");
    m_scene.Frame();
    ASSERT_NE(m_image->GetSprite(), nullptr);
    EXPECT_EQ(m_image->GetSprite()->Name(), "another text");
    // Still one above the baseline: the new code adds a texture and the old one must be gone,
    // otherwise this would be two.
    EXPECT_EQ(Now().Textures, before.Textures + 1) << "the replaced code is freed";
    EXPECT_EQ(Now().Sprites, before.Sprites + 1);

    control.Unregister();
    // The image has to drop its pointer as well, since the sprite it showed is freed.
    EXPECT_EQ(m_image->GetSprite(), nullptr);
    EXPECT_EQ(Now().Textures, before.Textures);
    EXPECT_EQ(Now().Sprites, before.Sprites);
}

TEST_F(QRCodeDisplay, AnEmptyTextKeepsTheCodeAndTheActiveFlagApplies)
{
    Bind();
    m_element->SetTextToEncode("first");
    m_scene.Frame();
    const Engine::Sprite* shown = m_image->GetSprite();
    ASSERT_NE(shown, nullptr);
    m_element->SetTextToEncode("");
    // Set in the same frame as the empty text. The object turning inactive proves that the record
    // was applied, so the unchanged sprite is a decision and not a missed update.
    m_element->SetActive(false);
    m_scene.Frame();
    EXPECT_EQ(m_image->GetSprite(), shown);
    EXPECT_FALSE(m_image->Owner().ActiveSelf());
}

TEST_F(QRCodeDisplay, AnObjectWithoutAnImageIsRefused)
{
    Bind(/*withImage*/ false);
    m_element->SetTextToEncode("text");
    m_scene.Frame();
    // Compares whole lines, so the wording must match exactly; at least one is enough, as the
    // error may be logged more than once.
    EXPECT_TRUE(std::ranges::count(m_log.Lines, std::string("QR Code UI Control exists, but has no type Image")) >= 1)
        << m_log.Lines.size();
}

} // namespace
} // namespace Ruvadi::UI::Controls

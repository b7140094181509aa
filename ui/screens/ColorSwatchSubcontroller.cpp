/*
 * Shows an avatar colour collectable as small chips. Set looks the id up in the templates, sorts
 * out what is not a basic colour, collects the non-zero RGB values and paints them into the group
 * made for that many chips. The outer rect decides whether anything shows, and the three group
 * rects below it decide which layout does.
 */
#include "ui/screens/ColorSwatchSubcontroller.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.color_swatch_controller", Core::LogLevel::Error);
    return s_log;
}

using Collectable = Protos::Gmt::AvatarCollectableProto;
using ColorCase = Protos::Gmt::AvColorProto::ColorTypeOneofCase;

} // namespace

ColorSwatchSubcontroller::ColorSwatchSubcontroller(std::string id, const std::string& parentId)
    : BaseSubController(std::move(id))
{
    const auto rect = [&](std::string_view name, bool active)
    {
        return Framework::MakeElement<Framework::RectElement>(ElementId(name), parentId, active);
    };
    const auto image = [&](std::string_view name)
    {
        return Framework::MakeElement<Framework::ImageElement>(ElementId(name), parentId, std::string(), 1.0F);
    };
    // The outer rect starts inactive, so nothing shows until Set finds a colour; the groups start
    // active and are narrowed to one by the first basic colour.
    m_swatch = rect("color_swatch_rect", false);
    // Order matters: index i holds the group of i + 1 chips, which both Set and Group(count) rely
    // on.
    m_groups = {rect("color_swatch_1_rect", true), rect("color_swatch_2_rect", true),
                rect("color_swatch_3_rect", true)};
    m_one = image("color_swatch_1");
    m_two = {image("color_swatch_2_1"), image("color_swatch_2_2")};
    m_three = {image("color_swatch_3_1"), image("color_swatch_3_2"), image("color_swatch_3_3")};
}

Engine::Color ColorSwatchSubcontroller::FromRgb(std::int32_t rgb)
{
    // The shifts work on the unsigned value, so a negative input has a defined bit pattern and no
    // sign bits to carry down.
    const auto bits = static_cast<std::uint32_t>(rgb);
    const auto channel = [bits](int shift)
    {
        return static_cast<float>((bits >> shift) & 0xFFU) / 255.0F;
    };
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 gives 1.0, 128 / 255
    // (about 0.502) and 0.0.
    return {channel(16), channel(8), channel(0), 1.0F};
}

void ColorSwatchSubcontroller::Set(std::string_view collectableId)
{
    if (collectableId.empty())
    {
        // This and the next two exits switch off only the outer rect; chips and groups keep their
        // last state, which a material colour can bring back.
        m_swatch->SetActive(false, false);
        return;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: before the templates nothing is known
    const auto* collectable = templates != nullptr ? templates->TryGet<Collectable>(collectableId) : nullptr;
    if (collectable == nullptr)
    {
        m_swatch->SetActive(false, false);
        return;
    }
    if (collectable->CollectableCase() != Collectable::CollectableOneofCase::Color)
    {
        m_swatch->SetActive(false, false);
        return;
    }
    const auto& color = collectable->Color();
    switch (color.ColorTypeCase())
    {
    case ColorCase::Material:
        m_swatch->SetActive(true, false); // a material has no chips: the swatch keeps what it showed
        return;
    case ColorCase::BasicColor:
        break;
    default:
        // A colour kind this client does not know (a newer template's): the swatch stays as it was, since it is
        // set from list rows and listeners, where a throw would take the rest of the screen down.
        Log().Error("Collectable {0} has a colour kind this client cannot show: the swatch is left as it was",
                    collectableId);
        return;
    }
    m_swatch->SetActive(true, false);

    const auto& basic = color.BasicColor();
    std::vector<Engine::Color> colors;
    // Zeros are skipped wherever they stand and the rest keep their order: 0xFF0000, 0, 0x0000FF
    // yields two colours, so the two-chip group is used with red first.
    for (const std::int32_t rgb : {basic.Rgb, basic.Rgb2, basic.Rgb3})
        if (rgb != 0) // 0 is no colour, so pure black never shows
            colors.push_back(FromRgb(rgb));

    switch (colors.size())
    {
    case 1:
        m_one->SetColor(colors[0]);
        break;
    case 2:
        for (std::size_t i = 0; i < m_two.size(); ++i)
            m_two[i]->SetColor(colors[i]);
        break;
    case 3:
        for (std::size_t i = 0; i < m_three.size(); ++i)
            m_three[i]->SetColor(colors[i]);
        break;
    // At most three colours are collected, so only an empty list gets here; the rect shown above
    // is hidden again just below.
    default:
        Log().Warning("No colors found in proto, cannot assign swatch.");
        break;
    }
    m_swatch->SetActive(!colors.empty(), false);
    // At most one group matches: two colours activate index 1 and turn off 0 and 2, and no colours
    // turn off all three.
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i]->SetActive(colors.size() == i + 1, false);
}

} // namespace Ruvadi::UI::Screens

// Feeds arbitrary bytes as the string of a rich text on a canvas (text that comes from templates, messages and
// translations): tags, named styles and links are read and the mesh built, never a crash. The mesh keeps one glyph
// and six vertices per code point (plus those of extra glyphs), and every link lies within the glyphs.

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using namespace Ruvadi::Engine;

using Ruvadi::Fuzz::Require;

// One runtime and one text for the run; each input is the text's new string and one frame.
struct Stage
{
    Stage()
    {
        AppInfo app;
        app.FirstScene.clear();
        runtime = std::make_unique<Runtime>(clock, app, DeviceInfo{});
        runtime->Extension<FontRegistry>().SetStyle("upgradePos", {"<color=#00FF00><b>", "</b></color>"});
        runtime->Extension<FontRegistry>().SetStyle("nested", {"<size=150%><style=upgradePos><br>x", "</size>"});
        GameObject& canvasObject = runtime->CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        GameObject& label = runtime->CreateObject("label");
        (void)label.GetTransform().SetParent(&canvasObject.GetTransform());
        auto& rect = label.AddComponent<RectTransform>();
        (void)rect.SetSizeDelta({200, 100});
        text = &label.AddComponent<Text>();
        (void)text->SetFontSize(20);
        text->SetOverflow(TextOverflow::Ellipsis);
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Runtime> runtime;
    Text* text = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A label's text is short; longer inputs only repeat the work.
    if (size > 4096)
        return 0;
    static Stage stage;
    const std::string content(reinterpret_cast<const char*>(data), size);
    Text& text = *stage.text;
    text.SetText(content);
    stage.clock->Advance(1.0 / 30);
    stage.runtime->Tick();

    const std::size_t codePoints = DecodeUtf8(content).size();
    Require(text.Glyphs().size() == codePoints);
    Require(text.Mesh().CurrentVertCount() == static_cast<int>(6 * (codePoints + text.ExtraGlyphs().size())));
    for (const auto& link : text.Links())
        Require(link.FirstGlyph <= codePoints + 1 && link.EndGlyph <= codePoints + 1);
    for (const auto& glyph : text.Glyphs())
        if (glyph.Link >= 0)
            Require(static_cast<std::size_t>(glyph.Link) < text.Links().size());
    (void)text.PreferredWidth();
    (void)text.PreferredHeight();
    (void)text.FindLinkAt({0, 0});
    return 0;
}

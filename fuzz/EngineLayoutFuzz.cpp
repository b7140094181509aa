// Feeds arbitrary bytes to the layout-document reader, with two templates at hand ("Row", a small document, and
// "Self", the input itself, so inputs can make cycles) and a small theme: a document within the reader's bounds or
// an error naming the file, never a crash. A small document that reads is also built, so every setting's value
// reaches its component; building never fails. The same bytes are read as a theme, and as that theme's colour
// table.

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutTheme.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace
{
using Ruvadi::Engine::LayoutDocument;
using Ruvadi::Engine::LayoutTheme;

constexpr std::string_view kRow =
    R"({"name": "Row", "components": [{"type": "Image", "color": "#FFFFFF80"}, {"type": "LayoutElement", "minHeight": 132}],
        "children": [{"name": "Label", "components": [{"type": "Text", "text": "Row", "fontSize": 40}]}]})";
constexpr std::string_view kTheme = R"({"colors": {"primary": "#2A62D4", "text": "#F2F4F8"},
    "textStyles": {"body": {"fontSize": 44, "style": ["Bold"]}}, "spacings": {"margin": 72}})";

const LayoutTheme& Theme()
{
    static const auto theme = LayoutTheme::Parse(kTheme, "theme.json").Theme;
    return *theme;
}

// Documents this small are built too; larger ones only read, to keep the runs fast.
constexpr std::size_t kMaxBuiltNodes = 64;

Ruvadi::Engine::Runtime& FuzzRuntime()
{
    // One runtime for the whole process: making one per input would slow every run down.
    static const auto quiet = Ruvadi::Engine::EngineLog::SetConsoleWriter([](auto, std::string_view) {});
    static Ruvadi::Engine::Runtime runtime(std::make_shared<Ruvadi::Engine::ManualClock>(), Ruvadi::Engine::AppInfo{},
                                           Ruvadi::Engine::DeviceInfo{});
    (void)quiet;
    return runtime;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LayoutDocument::TemplateSource templates = [text](std::string_view key,
                                                            std::string& error) -> std::optional<std::string>
    {
        if (key == "Row")
            return std::string(kRow);
        if (key == "Self")
            return std::string(text);
        error = "no such key";
        return std::nullopt;
    };
    const auto theme = LayoutTheme::Parse(text, "theme.json",
                                          [text](std::string_view, std::string&) -> std::optional<std::string>
                                          { return std::string(text); });
    Ruvadi::Fuzz::Require((theme.Theme == nullptr) == theme.Error.starts_with("theme theme.json: "));

    const auto read = LayoutDocument::Parse(text, "Fuzz.layout.json", templates, &Theme());
    if (read.Document == nullptr)
    {
        Ruvadi::Fuzz::Require(read.Error.starts_with("layout "));
        return 0;
    }
    Ruvadi::Fuzz::Require(read.Error.empty());
    Ruvadi::Fuzz::Require(read.Document->NodeCount() >= 1 && read.Document->NodeCount() <= LayoutDocument::kMaxNodes);
    if (read.Document->NodeCount() <= kMaxBuiltNodes)
    {
        auto& runtime = FuzzRuntime();
        Ruvadi::Engine::GameObject& root = read.Document->Build(runtime);
        Ruvadi::Fuzz::Require(root.Name() == read.Document->RootName());
        runtime.Tick();
        runtime.Destroy(root);
        runtime.Tick();
    }
    return 0;
}

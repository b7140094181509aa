/*
 * Shows three sample texts on a canvas built at run time and logs what they came out as. Attach
 * adds the component when the option is set; LateUpdate waits for the landing, builds the canvas
 * once, then looks each frame whether the rider has resolved its text. When it has, the rider's
 * line is logged first, and PrintAssembled fills and logs the two combat texts. An empty combat
 * text finishes the road with an error message.
 */
#include "roads/dev/TextSampleRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "standin/UiBuild.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/text/TextRider.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[text-sample]";
constexpr const char* kFont = "DejaVu Sans";

// A text row of the sample's panel, `top` units below the panel's top edge.
Engine::Text& AddRow(Engine::Runtime& runtime, Engine::RectTransform& panel, const std::string& name, float top,
                     float height, float size)
{
    // Anchored along the panel's top edge with the pivot at the row's top centre, so the width
    // follows the panel less 40 units and `top` counts downwards. In a panel 500 units wide the
    // row is 460 wide, with 20 free on each side.
    Engine::RectTransform& row = UiBuild::MakeRect(runtime, name, &panel);
    (void)row.SetAnchors({0, 1}, {1, 1});
    (void)row.SetPivot({0.5f, 1});
    (void)row.SetSizeDelta({-40, height});
    (void)row.SetAnchoredPosition({0, -top});
    auto& text = UiBuild::AddText(row, "", size, UiBuild::FromBytes(24, 24, 32), Engine::TextAnchor::UpperLeft);
    text.SetFontName(kFont);
    text.SetRichText(true);
    return text;
}

} // namespace

void TextSampleRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.TextSample)
        return;
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TextSampleRoad>();
}

// Runs once, on the step from WaitForLanding to WaitForRider. The road keeps weak references to
// what it builds here, so later frames must test them before use.
void TextSampleRoad::Build()
{
    Engine::Runtime& runtime = GetRuntime();
    Engine::RectTransform& canvasRect =
        UiBuild::MakeRect(runtime, "TextSampleCanvas", nullptr, &runtime.PersistentScene());
    canvasRect.Owner().AddComponent<Engine::Canvas>().SetSortingOrder(kSortingOrder);
    auto& scaler = canvasRect.Owner().AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({540, 1170});

    // A band across the canvas at mid height, 300 units high and 20 in from each side. The rows
    // below are placed by hand to fit it: 20 to 70, 90 to 170 and 180 to 280, so a taller row
    // needs new offsets or a higher panel.
    Engine::RectTransform& panel = UiBuild::MakeRect(runtime, "Panel", &canvasRect);
    (void)panel.SetAnchors({0, 0.5f}, {1, 0.5f});
    (void)panel.SetSizeDelta({-40, 300});
    (void)panel.SetAnchoredPosition({0, 0});
    (void)panel.Owner().AddComponent<Engine::Image>().SetColor(UiBuild::FromBytes(245, 245, 240));

    Engine::Text& title = AddRow(runtime, panel, "Title", 20, 50, 36);
    title.SetText("...");
    // Configured while its object is inactive, as a screen template's rider is: enabling it starts its routine.
    title.Owner().SetActive(false);
    auto& rider = title.Owner().AddComponent<UI::Framework::Text::TextRider>();
    rider.Table = UI::Framework::Text::TableEnum::UI;
    rider.InitialKey = "sample.title";
    title.Owner().SetActive(true);
    m_rider = Engine::MakeWeakRef(&rider);
    m_ability = Engine::MakeWeakRef(&AddRow(runtime, panel, "Ability", 90, 80, 26));
    m_compare = Engine::MakeWeakRef(&AddRow(runtime, panel, "Compare", 180, 100, 26));
    // The two lower texts come from the assembler: riders that keep what they were given.
    for (Engine::Text* text : {m_ability.Get(), m_compare.Get()})
        text->Owner().AddComponent<UI::Framework::Text::TextRider>().KeyLess = true;
}

// Both texts are put on screen and logged before they are judged, so on a failure the log shows
// which one is empty. A row that no longer exists is skipped and does not count as a failure.
bool TextSampleRoad::PrintAssembled()
{
    using UI::Framework::CombatStringAssembler;
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const std::string ability = CombatStringAssembler::ParseAbilityToFinalString(kAbility, kAbilityLevel, gmt);
    // The same equipable stands on both sides, so the two sides differ in level alone, 3 against
    // 1.
    const std::string compare = CombatStringAssembler::ParseEquipableComparisonToFinalString(
        kEquipable, kEquipable, kEquipableLevel, kComparedLevel, gmt);
    if (auto* text = m_ability.Get())
        text->SetText(ability);
    if (auto* text = m_compare.Get())
        text->SetText(compare);
    AppLog().Info("text-sample: ability {0} level {1} -> \"{2}\"", kAbility, kAbilityLevel, ability);
    AppLog().Info("text-sample: compare {0} {1}/{2} -> {3}", kEquipable, kEquipableLevel, kComparedLevel, compare);
    return !ability.empty() && !compare.empty();
}

void TextSampleRoad::LateUpdate()
{
    if (Finished())
        return;
    // There is no return after the build: the rider is already asked in the same frame, in case
    // enabling it resolved its text at once.
    if (m_step == Step::WaitForLanding && Landed())
    {
        Build();
        m_step = Step::WaitForRider;
    }
    if (m_step != Step::WaitForRider)
        return;
    const auto* rider = m_rider.Get();
    // A rider that is gone or has not resolved its text leaves the road pending, and the next
    // frame asks again.
    if (rider == nullptr || !rider->ResolvedText())
        return;
    // The logged text is read back from the Text component beside the rider, so it is what that
    // component holds and not merely what the key should give.
    const auto* display = rider->Owner().GetComponent<Engine::Text>();
    AppLog().Info("text-sample: rider {0} -> \"{1}\"", rider->CurrentKey(),
                  display != nullptr ? display->GetText() : "");
    if (!PrintAssembled())
        return Finish("the sample's combat texts did not resolve");
    Finish();
}

} // namespace Ruvadi::App

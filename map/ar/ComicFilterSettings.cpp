/*
 * Ties one ARComicFilter to ten controls: the filter's values are written to the controls, and
 * edits come back through listeners into the filter's setters. Build makes the controls and hands
 * them to Bind; Show then sets ranges and options, fills in the values and attaches the listeners,
 * in that order. The filter and the controls are held by weak refs and looked up at each use. The
 * order sliders, inputs, drop-down is shared by the index enums, the vectors in Bind and the ids
 * that Listen stores and Unlisten reads, so a change to it must reach all of them.
 */
#include "map/ar/ComicFilterSettings.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "map/ar/ARComicFilter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace Ruvadi::Map::AR
{
namespace
{

// Positions in m_sliders. Bind fills the vector in this order, and Listen must add the slider
// listeners in it too.
enum SliderIndex
{
    kLutSlider,
    kEdgeSizeSlider,
    kThicknessSlider,
};

// Positions in m_inputs, under the same rule: kBiasInput is 2, so the brightness bias field must
// stay the third entry in Bind and the third input in Listen.
enum InputIndex
{
    kLutInput,
    kShadesInput,
    kBiasInput,
    kDistInput,
    kEdgeSizeInput,
    kThicknessInput,
};

// A value as the invariant culture writes it: the shortest text that reads back as the same float.
std::string Invariant(float value)
{
    // 32 characters hold the shortest form of any float, sign and exponent included. to_chars
    // ignores the locale, so 0.5 is written "0.5" even where the system uses a decimal comma.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Strips spaces and tabs only; a line break at either end stays and makes the parsers refuse the
// text. The result points into the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The whole text as a decimal number (a leading '+' allowed), or nothing; never infinite or not a number.
std::optional<float> ParseDecimal(std::string_view text)
{
    text = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so a plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    // The fixed format has no exponent: "1e3" stops at the e, and the end check below then refuses
    // it, as it does "0.5x". from_chars can also read "inf" and "nan", which is why the value is
    // tested for being finite.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Follows the same steps for an int: " +12 " gives 12, "2.5" stops at the point and is refused,
// and a number too large for an int is an error, so it is never cut down to fit.
std::optional<int> ParseWhole(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A name's position in kShaderOutputNames is taken as the enum value, so the table must keep the
// order of ShaderOutput. The match is exact, case included; an unknown name gives nothing.
std::optional<ShaderOutput> ParseOutput(std::string_view name)
{
    for (std::size_t i = 0; i < kShaderOutputNames.size(); ++i)
        if (kShaderOutputNames[i] == name)
            return static_cast<ShaderOutput>(i);
    return std::nullopt;
}

// Makes a child object with the wanted control and places it by row number. Row 2, for example,
// starts 130 units below the parent's top and is 50 high, so it ends at 180, and row 3 starts at
// 190. The width follows the parent, less 10 units on each side.
template <typename T> T& Control(Engine::GameObject& parent, const std::string& name, int row)
{
    Engine::GameObject& object = parent.GetRuntime().CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Rows of 60 canvas units from the top of the parent, full width less a margin.
    (void)rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    (void)rect.SetPivot({0.5f, 1.0f});
    (void)rect.SetAnchoredPosition({0.0f, -60.0f * static_cast<float>(row) - 10.0f});
    (void)rect.SetSizeDelta({-20.0f, 50.0f});
    return object.AddComponent<T>();
}

} // namespace

ComicFilterSettings& ComicFilterSettings::Build(Engine::GameObject& parent, ARComicFilter& filter)
{
    using Engine::InputField;
    Controls controls;
    // Counted up once per control, so a control inserted between two others moves the later ones
    // down by itself.
    int row = 0;
    controls.LutContributionSlider = &Control<Engine::Slider>(parent, "LUTContributionSlider", row++);
    controls.LutContributionInput = &Control<InputField>(parent, "LUTContributionInput", row++);
    controls.ColorShadesInput = &Control<InputField>(parent, "ColorShadesInput", row++);
    controls.ColorBrightnessBiasInput = &Control<InputField>(parent, "ColorBrightnessBiasInput", row++);
    controls.EdgeDistInput = &Control<InputField>(parent, "EdgeDistInput", row++);
    controls.EdgeSizeSlider = &Control<Engine::Slider>(parent, "EdgeSizeSlider", row++);
    controls.EdgeSizeInput = &Control<InputField>(parent, "EdgeSizeInput", row++);
    controls.EdgeThicknessSlider = &Control<Engine::Slider>(parent, "EdgeThicknessSlider", row++);
    controls.EdgeThicknessInput = &Control<InputField>(parent, "EdgeThicknessInput", row++);
    controls.ShaderOutputDropdown = &Control<Engine::Dropdown>(parent, "ShaderOutputDropdown", row++);
    // The content types limit what can be typed; the handlers still parse the text themselves and
    // do not rely on them.
    for (InputField* decimal : {controls.LutContributionInput, controls.ColorBrightnessBiasInput,
                                controls.EdgeDistInput, controls.EdgeSizeInput})
        decimal->SetContentType(InputField::ContentType::DecimalNumber);
    for (InputField* whole : {controls.ColorShadesInput, controls.EdgeThicknessInput})
        whole->SetContentType(InputField::ContentType::IntegerNumber);
    // The component may be enabled as soon as it is added, before it has a filter. Show does
    // nothing in that case, and the Bind that follows shows the values.
    auto& settings = parent.AddComponent<ComicFilterSettings>();
    settings.Bind(filter, controls);
    return settings;
}

void ComicFilterSettings::Bind(ARComicFilter& filter, const Controls& controls)
{
    // The old listeners must go while the vectors still point to the old controls; after the
    // assignments below, their ids would be used on the wrong controls.
    Unlisten();
    m_filter = Engine::MakeWeakRef(&filter);
    // A null control is allowed in any place. It keeps its position, so the index enums stay right
    // for the others.
    m_sliders = {Engine::MakeWeakRef(controls.LutContributionSlider), Engine::MakeWeakRef(controls.EdgeSizeSlider),
                 Engine::MakeWeakRef(controls.EdgeThicknessSlider)};
    m_inputs = {Engine::MakeWeakRef(controls.LutContributionInput),
                Engine::MakeWeakRef(controls.ColorShadesInput),
                Engine::MakeWeakRef(controls.ColorBrightnessBiasInput),
                Engine::MakeWeakRef(controls.EdgeDistInput),
                Engine::MakeWeakRef(controls.EdgeSizeInput),
                Engine::MakeWeakRef(controls.EdgeThicknessInput)};
    m_dropdown = Engine::MakeWeakRef(controls.ShaderOutputDropdown);
    // A disabled component only stores the refs here; OnEnable shows them later.
    if (IsActiveAndEnabled())
        Show();
}

void ComicFilterSettings::OnEnable()
{
    Show();
}

// Edits made on the controls while disabled do not reach the filter. The refs are kept, so the
// next enable shows the filter's current values over them and listens again.
void ComicFilterSettings::OnDisable()
{
    Unlisten();
}

void ComicFilterSettings::Show()
{
    // Before the first Bind the vectors are empty as well, so this return also keeps the indexing
    // below within bounds.
    if (m_filter.Get() == nullptr)
        return;
    if (Engine::Slider* lut = m_sliders[kLutSlider].Get())
        (void)lut->SetRange(0.0f, 1.0f);
    if (Engine::Slider* size = m_sliders[kEdgeSizeSlider].Get())
        (void)size->SetRange(0.0f, 1.0f);
    if (Engine::Slider* thickness = m_sliders[kThicknessSlider].Get())
    {
        thickness->SetWholeNumbers(true);
        (void)thickness->SetRange(static_cast<float>(ARComicFilter::MinEdgeThickness),
                                  static_cast<float>(ARComicFilter::MaxEdgeThickness));
    }
    if (Engine::Dropdown* dropdown = m_dropdown.Get())
    {
        // Show runs at each enable, so without the clearing the drop-down would gain a second set
        // of names. The names are added in enum order, which lets the enum value serve as the
        // selected index.
        dropdown->ClearOptions();
        dropdown->AddOptions(std::vector<std::string>(kShaderOutputNames.begin(), kShaderOutputNames.end()));
        dropdown->SetValueWithoutNotify(static_cast<int>(m_filter.Get()->GetShaderOutput()));
    }
    // The values come after the ranges and options they have to fit, and the listeners last, so
    // that no change event from this setup is taken for an edit and written to the filter.
    ShowValues();
    Listen();
}

// Reads everything back from the filter, so a slider and its number field agree after either one
// is edited. The setters without notification are essential: the listeners call this method, and a
// notifying write would call them again.
void ComicFilterSettings::ShowValues()
{
    const ARComicFilter* filter = m_filter.Get();
    if (filter == nullptr)
        return;
    const auto slider = [this](int index, float value)
    {
        if (Engine::Slider* s = m_sliders[index].Get())
            (void)s->SetValueWithoutNotify(value);
    };
    const auto input = [this](int index, const std::string& text)
    {
        if (Engine::InputField* field = m_inputs[index].Get())
            field->SetTextWithoutNotify(text);
    };
    slider(kLutSlider, filter->LUTContribution());
    slider(kEdgeSizeSlider, filter->EdgeSize());
    slider(kThicknessSlider, static_cast<float>(filter->EdgeThickness()));
    input(kLutInput, Invariant(filter->LUTContribution()));
    input(kShadesInput, Invariant(filter->Shades()));
    input(kBiasInput, Invariant(filter->BrightnessBias()));
    input(kDistInput, Invariant(filter->EdgeDist()));
    input(kEdgeSizeInput, Invariant(filter->EdgeSize()));
    input(kThicknessInput, std::to_string(filter->EdgeThickness()));
}

void ComicFilterSettings::Listen()
{
    // A second pass would attach every handler twice and clear the ids needed to remove the first
    // set.
    if (m_listening)
        return;
    m_listening = true;
    m_listeners.clear();
    // Each handler sets the filter (which sends the shader variables) and shows the stored values again.
    const auto onSlider = [this](int index, auto apply)
    {
        // A missing control still adds an entry, 0, to keep the ids in step with the controls.
        // Without an edge size slider, entry 1 is 0 and the thickness slider's id is still entry
        // 2.
        Engine::Slider* s = m_sliders[index].Get();
        m_listeners.push_back(s == nullptr ? 0
                                           : s->OnValueChanged().AddListener(
                                                 [this, apply](float value)
                                                 {
                                                     // Looked up at each event, because the filter can be
                                                     // destroyed while the panel still stands; the edit
                                                     // is then dropped.
                                                     if (ARComicFilter* filter = m_filter.Get())
                                                     {
                                                         apply(*filter, value);
                                                         ShowValues();
                                                     }
                                                 }));
    };
    const auto onInput = [this](int index, auto apply)
    {
        Engine::InputField* field = m_inputs[index].Get();
        m_listeners.push_back(field == nullptr ? 0
                                               : field->OnValueChanged().AddListener(
                                                     [this, apply](const std::string& text)
                                                     {
                                                         ARComicFilter* filter = m_filter.Get();
                                                         // The apply function returns whether the text was a
                                                         // number. Refused text, such as a lone "-", stays in
                                                         // the field as typed and the filter keeps its value.
                                                         if (filter != nullptr && apply(*filter, text))
                                                             ShowValues();
                                                     }));
    };
    // Turns a float setter of the filter into an input handler, so the five fields that read
    // decimals share one parsing rule.
    const auto decimal = [](void (ARComicFilter::*set)(float))
    {
        return [set](ARComicFilter& filter, const std::string& text)
        {
            const std::optional<float> value = ParseDecimal(text);
            if (value)
                (filter.*set)(*value);
            return value.has_value();
        };
    };
    onSlider(kLutSlider, [](ARComicFilter& f, float v) { f.SetLUTContribution(v); });
    onSlider(kEdgeSizeSlider, [](ARComicFilter& f, float v) { f.SetEdgeSize(v); });
    onSlider(kThicknessSlider,
             [](ARComicFilter& f, float v)
             {
                 // Converting a float that does not fit an int is undefined, so values that are
                 // not finite are ignored and the rest cut to a range that fits. 2.9 becomes 2.
                 // The million is only a bound for the conversion, not the thickness range.
                 if (std::isfinite(v))
                     f.SetEdgeThickness(static_cast<int>(std::clamp(std::trunc(v), -1.0e6f, 1.0e6f)));
             });
    onInput(kLutInput, decimal(&ARComicFilter::SetLUTContribution));
    onInput(kShadesInput, decimal(&ARComicFilter::SetShades));
    onInput(kBiasInput, decimal(&ARComicFilter::SetBrightnessBias));
    onInput(kDistInput, decimal(&ARComicFilter::SetEdgeDist));
    onInput(kEdgeSizeInput, decimal(&ARComicFilter::SetEdgeSize));
    onInput(kThicknessInput,
            [](ARComicFilter& filter, const std::string& text)
            {
                const std::optional<int> value = ParseWhole(text);
                if (value)
                    filter.SetEdgeThickness(*value);
                return value.has_value();
            });
    Engine::Dropdown* dropdown = m_dropdown.Get();
    // The drop-down's id goes in last, as entry 9, after three sliders and six inputs.
    m_listeners.push_back(dropdown == nullptr
                              ? 0
                              : dropdown->OnValueChanged().AddListener(
                                    [this](int index)
                                    {
                                        ARComicFilter* filter = m_filter.Get();
                                        Engine::Dropdown* list = m_dropdown.Get();
                                        if (filter == nullptr || list == nullptr || index < 0 ||
                                            index >= static_cast<int>(list->Options().size()))
                                            return;
                                        // The choice is resolved by the option's text, not its
                                        // index, so an option whose text is no known output name
                                        // changes nothing.
                                        if (const auto output = ParseOutput(list->Options()[index].Text))
                                            filter->SetShaderOutput(*output);
                                    }));
}

// Walks the controls in the order Listen used and pairs each with its stored id. Calling it when
// nothing is attached does nothing.
void ComicFilterSettings::Unlisten()
{
    if (!m_listening)
        return;
    m_listening = false;
    std::size_t next = 0;
    const auto take = [&]
    {
        return next < m_listeners.size() ? m_listeners[next++] : 0;
    };
    // The id is taken in the if's first part, before the control is tested, so a destroyed control
    // still uses up its entry. Were it skipped, the controls after it would each be given their
    // neighbour's id.
    for (const auto& slider : m_sliders)
        if (const std::uint64_t id = take(); slider.Get() != nullptr && id != 0)
            slider.Get()->OnValueChanged().RemoveListener(id);
    for (const auto& input : m_inputs)
        if (const std::uint64_t id = take(); input.Get() != nullptr && id != 0)
            input.Get()->OnValueChanged().RemoveListener(id);
    if (const std::uint64_t id = take(); m_dropdown.Get() != nullptr && id != 0)
        m_dropdown.Get()->OnValueChanged().RemoveListener(id);
    m_listeners.clear();
}

// Null before the first Bind and once the filter is gone, so callers have to test it.
ARComicFilter* ComicFilterSettings::Filter() const
{
    return m_filter.Get();
}

} // namespace Ruvadi::Map::AR

#pragma once
// One row of the country calling-code picker: the country's name and its "+code", a toggle in the picker's toggle
// group (so one row at a time is on), and a line under it that separates the device's own country from the
// alphabetical rest. Turning the toggle on selects the country and draws the row in the selected font and colour.
// Made by CountryPhoneCodePicker from its row template. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Toggle;
class ToggleGroup;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class SelectCountryPhoneCodeCell final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> CountryNameText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> CountryPhoneCodeText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::GameObject* BottomSeparator = nullptr;
        Ruvadi::Engine::FontStyles SelectedFont = Ruvadi::Engine::FontStyles::Bold;
        Ruvadi::Engine::FontStyles DeselectedFont = Ruvadi::Engine::FontStyles::Normal;
        Ruvadi::Engine::Color SelectedColor{0.0f, 0.0f, 0.0f, 1.0f};
        Ruvadi::Engine::Color DeselectedColor{0.4f, 0.4f, 0.4f, 1.0f};
    };
    // Binds the toggle's change event to Toggle (once, for the row's life).
    void SetFields(Fields fields);
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Joins the group, sets both texts, keeps the action and hides the separator.
    void Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, const std::string& countryName,
                    const std::string& countryPhoneCode, std::function<void()> onSelected);
    // The toggle's change event: on calls the action and draws the selected style, off the deselected one.
    void Toggle(bool isToggleEnabled);
    void ShowSeparator();
    // Turns the toggle on (its change event then selects the row).
    void Select();

    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] bool IsSeparatorShown() const;
    [[nodiscard]] std::string CountryName() const;
    [[nodiscard]] std::string CountryPhoneCode() const;

private:
    void DrawStyle(bool selected) const;

    Fields m_fields;
    std::function<void()> m_onSelected;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

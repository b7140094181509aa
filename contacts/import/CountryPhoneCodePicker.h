#pragma once
// The number screen's drop-down list of countries with their calling codes: loads the list through
// PelvoClientSettingsService for the device's country, sorts it by English name, puts the device's own country
// first (with a separator under it), makes one SelectCountryPhoneCodeCell per country and keeps the selection. The
// list opens and closes with an opacity animation; a show or hide while it animates is dropped. Lives as long as
// its number screen. Main thread only.
//
//     picker.Initialize(locator).OnSucceeded([&] { submit.SetInteractable(true); }).Dispose();
//     if (const auto* country = picker.GetSelectedCountryPhoneInfo()) { ... }

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"
#include "protocol/platform/PelvoCommon.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class GameObject;
class ObjectTemplate;
class Text;
class ToggleGroup;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class Scheduler;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport
{
class ILocaleService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class PelvoClientSettingsService;
class SelectCountryPhoneCodeCell;
class ServiceLocator;

enum class CountryPickerAnimState
{
    Hidden = 0,
    Animating = 1,
    Showing = 2,
};

class CountryPhoneCodePicker final : public Ruvadi::Engine::Component
{
public:
    using PhoneNumberCountryProto = Platform::Internal::Protos::PhoneNumberCountryProto;

    static constexpr const char* kEmptyListMessage =
        "Server returned empty list of countries. User would not have any to pick from.";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CountryPhoneCodePickerCanvasGroup;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> CountryPhoneCodeText;
        Ruvadi::Engine::Transform* CellParent = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::ToggleGroup> ToggleGroup;
        Ruvadi::Engine::Transform* PickerIcon = nullptr;
        std::vector<Ruvadi::Engine::GameObject*> HideTapTargets;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> CellTemplate;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> CellParentDynamicHeightController;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
        Ruvadi::Engine::AnimationCurve ShowOpacityCurve = Ruvadi::Engine::AnimationCurve::Linear(0, 0, 1, 1);
        Ruvadi::Engine::AnimationCurve DismissOpacityCurve = Ruvadi::Engine::AnimationCurve::Linear(0, 1, 1, 0);
        float AnimationTime = 0.2f; // seconds of game time
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Hides the list at once, loads the countries (the cached list when it was loaded for the device's country)
    // and makes the rows; succeeds when they exist and the first is selected, fails when the list cannot be loaded
    // or is empty. A picker destroyed meanwhile makes no rows and fails the future as cancelled.
    [[nodiscard]] Promises::Future<> Initialize(ServiceLocator& serviceLocator);

    // The selected country, or none (valid until the selection changes or the picker goes).
    [[nodiscard]] const PhoneNumberCountryProto* GetSelectedCountryPhoneInfo() const;
    // Bound to the picker's button and to the tap areas.
    void ShowCountryPhoneCodePicker();
    void HideCountryPhoneCodePicker();

    [[nodiscard]] CountryPickerAnimState AnimState() const { return m_animState; }
    // The rows in their order (first: the device's country when it is listed).
    [[nodiscard]] std::vector<SelectCountryPhoneCodeCell*> Cells() const;

private:
    void ImmediateHideCountryPhoneCodePicker();
    [[nodiscard]] Promises::Future<> CreateCountryPhoneCodeCells(std::vector<PhoneNumberCountryProto> countries);
    void OnCountrySelected(const PhoneNumberCountryProto& country);
    void FlipPickerIcon(bool upright) const;
    void SetTapTargetsActive(bool active) const;
    void SetListActive(bool active) const;
    void Animate(const Ruvadi::Engine::AnimationCurve& curve, CountryPickerAnimState endState);

    Fields m_fields;
    std::vector<Ruvadi::Engine::WeakRef<SelectCountryPhoneCodeCell>> m_countryPhoneCodeCells;
    ILocaleService* m_localeService = nullptr;
    PelvoClientSettingsService* m_pelvoClientSettingsService = nullptr;
    std::optional<PhoneNumberCountryProto> m_selectedCountryPhoneNumberInfo;
    CountryPickerAnimState m_animState = CountryPickerAnimState::Hidden;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

/*
 * Runs a drop-down of countries from loading to choice. Initialize closes the list, fetches the
 * countries and passes them to CreateCountryPhoneCodeCells, which sorts them, builds the rows and
 * selects the first. A row's callback leads to OnCountrySelected, which stores the country and
 * closes an open list. Showing and hiding both end in Animate, and m_animState is the gate between
 * them: while it is Animating, further requests are dropped. Callbacks hold weak references, since
 * a load or an animation can outlast the picker. SetFields must come before Initialize, which
 * already uses the fields.
 */
#include "contacts/import/CountryPhoneCodePicker.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/common/CultureCollator.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/PhoneNumberUtil.h"
#include "contacts/import/SelectCountryPhoneCodeCell.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "login/gui/DynamicHeightController.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// Country codes are ISO letters: the invariant culture's case-insensitive equality is the ASCII one.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Passing both ends of both ranges makes different lengths unequal and keeps the comparison
    // inside the shorter text. "de" matches "DE", since 'D' is 68 and 68 + 32 is 'd', while "DE"
    // does not match "DEU".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y)
                      {
                          const auto fold = [](char c)
                          {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                          };
                          return fold(x) == fold(y);
                      });
}

} // namespace

Promises::Future<> CountryPhoneCodePicker::Initialize(ServiceLocator& serviceLocator)
{
    m_localeService = serviceLocator.TryGet<ILocaleService>();
    m_pelvoClientSettingsService = serviceLocator.TryGet<PelvoClientSettingsService>();
    // Done before the services are checked, so the list is closed even when Initialize fails.
    ImmediateHideCountryPhoneCodePicker();
    if (m_localeService == nullptr || m_pelvoClientSettingsService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(Promises::MakeException<std::runtime_error>(
            "The country picker has no locale or account settings service"));

    // The returned future covers two steps, the load and the building of the rows, so it has a
    // promise of its own that either step can fail.
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    m_pelvoClientSettingsService->GetCachedPhoneNumberCountryInfo(m_localeService->CountryCode())
        .OnSucceeded(
            [self = Ruvadi::Engine::MakeWeakRef(this),
             promise](const std::vector<PhoneNumberCountryProto>& countries) mutable
            {
                auto* picker = self.Get();
                // The answer can arrive after the screen has gone. Failing the future here keeps
                // it from staying pending for whoever waits on it.
                if (picker == nullptr)
                {
                    promise.CompleteFailed(Promises::MakeException<Promises::PromiseCancelledException>());
                    return;
                }
                // The list is passed by value: it is sorted and rotated there, while the one
                // received here is const and keeps its order.
                picker->CreateCountryPhoneCodeCells(countries)
                    .OnSucceeded([promise]() mutable { promise.CompleteSucceeded(); })
                    .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
                    .Dispose();
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<> CountryPhoneCodePicker::CreateCountryPhoneCodeCells(std::vector<PhoneNumberCountryProto> countries)
{
    if (countries.empty())
        return Promises::PromiseUtil::GetFailedFuture(Promises::MakeException<std::runtime_error>(kEmptyListMessage));
    if (m_fields.CellTemplate == nullptr || m_fields.CellParent == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(
            Promises::MakeException<std::runtime_error>("The country picker has no row template or row parent"));

    const auto collator = CultureCollator::Root();
    // The sort is stable, so countries whose names compare equal keep the order in which they were
    // received.
    std::stable_sort(countries.begin(), countries.end(),
                     [&](const PhoneNumberCountryProto& a, const PhoneNumberCountryProto& b)
                     { return collator.Compare(a.EnglishName, b.EnglishName) < 0; });
    const std::string deviceCountry = m_localeService->CountryCode();
    const auto own = std::find_if(countries.begin(), countries.end(),
                                  [&](const PhoneNumberCountryProto& country)
                                  { return EqualsIgnoreCase(country.CountryCode, deviceCountry); });
    const bool deviceCountryFirst = own != countries.end();
    // Moves the device's country to the front and shifts the ones before it down by one, so the
    // rest stay sorted: Austria, Belgium, Canada with Canada as own becomes Canada, Austria,
    // Belgium. When the country is not listed the order is left alone.
    if (deviceCountryFirst)
        std::rotate(countries.begin(), own, own + 1);

    auto& runtime = GetRuntime();
    m_countryPhoneCodeCells.clear();
    for (const auto& country : countries)
    {
        auto& row = m_fields.CellTemplate->Instantiate(runtime, m_fields.CellParent);
        auto* cell = row.GetComponent<SelectCountryPhoneCodeCell>();
        if (cell == nullptr)
            continue;
        // The callback keeps its own copy of the country, because the list it comes from is gone
        // once this function returns.
        cell->Initialize(m_fields.ToggleGroup.Get(), PhoneNumberUtil::GetFullName(country),
                         PhoneNumberUtil::GetFullCountryPhoneCode(country),
                         [self = Ruvadi::Engine::MakeWeakRef(this), country]
                         {
                             if (auto* picker = self.Get())
                                 picker->OnCountrySelected(country);
                         });
        m_countryPhoneCodeCells.push_back(Ruvadi::Engine::MakeWeakRef(cell));
    }
    if (m_countryPhoneCodeCells.empty())
        return Promises::PromiseUtil::GetFailedFuture(
            Promises::MakeException<std::runtime_error>("The country picker's row template has no row"));
    // When the device's country is not listed, the front row is simply the first by name; it is
    // selected too but gets no separator.
    auto* first = m_countryPhoneCodeCells.front().Get();
    if (deviceCountryFirst)
        first->ShowSeparator();
    first->Select();
    // The future of the height rebuild becomes the result, so Initialize succeeds only once the
    // rows have been laid out.
    if (auto* height = m_fields.CellParentDynamicHeightController.Get())
        return height->RebuildWithPromise();
    return Promises::PromiseUtil::GetSucceededFuture();
}

void CountryPhoneCodePicker::OnCountrySelected(const PhoneNumberCountryProto& country)
{
    m_selectedCountryPhoneNumberInfo = country;
    if (auto* text = m_fields.CountryPhoneCodeText.Get())
        text->SetText(PhoneNumberUtil::GetFullCountryPhoneCode(country));
    // Only a fully open list closes on a choice. A selection that arrives while the list is hidden
    // or animating just updates the stored country and the text.
    if (m_animState == CountryPickerAnimState::Showing)
        HideCountryPhoneCodePicker();
}

const CountryPhoneCodePicker::PhoneNumberCountryProto* CountryPhoneCodePicker::GetSelectedCountryPhoneInfo() const
{
    // Points into the picker's own copy, which the next selection overwrites; copy the country to
    // keep it longer.
    return m_selectedCountryPhoneNumberInfo ? &*m_selectedCountryPhoneNumberInfo : nullptr;
}

void CountryPhoneCodePicker::ShowCountryPhoneCodePicker()
{
    if (m_animState == CountryPickerAnimState::Animating)
        return;
    // Set before the height rebuild, which may finish later, so a second tap during the rebuild is
    // dropped as well.
    m_animState = CountryPickerAnimState::Animating;
    FlipPickerIcon(true);
    // The list has to be active before its height is rebuilt, because an inactive one takes no
    // part in the layout.
    SetListActive(true);
    auto* height = m_fields.CellParentDynamicHeightController.Get();
    if (height == nullptr)
    {
        Animate(m_fields.ShowOpacityCurve, CountryPickerAnimState::Showing);
        return;
    }
    // Continues on completion and not only on success: if a failed rebuild stopped here, the state
    // would stay Animating and every later show or hide would be dropped.
    height->RebuildWithPromise()
        .OnCompleted(
            [self = Ruvadi::Engine::MakeWeakRef(this)]
            {
                if (auto* picker = self.Get())
                    picker->Animate(picker->m_fields.ShowOpacityCurve, CountryPickerAnimState::Showing);
            })
        .Dispose();
}

void CountryPhoneCodePicker::HideCountryPhoneCodePicker()
{
    if (m_animState == CountryPickerAnimState::Animating)
        return;
    m_animState = CountryPickerAnimState::Animating;
    FlipPickerIcon(false);
    // The list and its tap targets stay active while it fades; Animate switches them off at the
    // end.
    Animate(m_fields.DismissOpacityCurve, CountryPickerAnimState::Hidden);
}

void CountryPhoneCodePicker::Animate(const Ruvadi::Engine::AnimationCurve& curve, CountryPickerAnimState endState)
{
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // Shared by the path with a scheduler and the one without, so both leave the same end state:
    // canvas group, tap targets and list all agree with m_animState.
    const auto finish = [self, endState]
    {
        auto* picker = self.Get();
        if (picker == nullptr)
            return;
        picker->m_animState = endState;
        const bool showing = endState == CountryPickerAnimState::Showing;
        if (auto* group = picker->m_fields.CountryPhoneCodePickerCanvasGroup.Get())
            UiExt::SetVisibleAndInteractable(*group, showing);
        picker->SetTapTargetsActive(showing);
        picker->SetListActive(showing);
    };
    auto* scheduler = m_fields.Scheduler.Get();
    // Without a scheduler the list jumps straight to its end state.
    if (scheduler == nullptr)
    {
        finish();
        return;
    }
    // The curve is captured by value because the parameter refers to the picker's fields, which
    // may be gone before the last step. With the default curves, progress 0.25 gives an opacity of
    // 0.25 when showing and 0.75 when hiding.
    scheduler
        ->Animate(m_fields.AnimationTime,
                  [self, curve](float progress)
                  {
                      if (auto* picker = self.Get())
                          if (auto* group = picker->m_fields.CountryPhoneCodePickerCanvasGroup.Get())
                              (void)group->SetAlpha(curve.Evaluate(progress));
                  })
        // A scheduler that went ends the animation where it stands, so the list is never left half shown.
        .OnCompleted(finish)
        .Dispose();
}

void CountryPhoneCodePicker::ImmediateHideCountryPhoneCodePicker()
{
    // Sets the closed state directly, without the Animating step, so the picker accepts a show
    // right afterwards.
    m_animState = CountryPickerAnimState::Hidden;
    FlipPickerIcon(false);
    if (auto* group = m_fields.CountryPhoneCodePickerCanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
    SetTapTargetsActive(false);
    SetListActive(false);
}

// When the canvas group sits on the picker's own object, that object is left active, since
// deactivating it would switch off the picker along with the list.
void CountryPhoneCodePicker::SetListActive(bool active) const
{
    // A hidden list also leaves the screen's layout, so it takes no room under the number while closed.
    if (auto* group = m_fields.CountryPhoneCodePickerCanvasGroup.Get())
        if (&group->Owner() != &Owner())
            group->Owner().SetActive(active);
}

void CountryPhoneCodePicker::FlipPickerIcon(bool upright) const
{
    // Mirrors the icon vertically: y is 1 while open and -1 while closed. The value is set and not
    // multiplied, so repeated calls do no harm, but any other y scale on the icon is replaced.
    if (m_fields.PickerIcon != nullptr)
        m_fields.PickerIcon->LocalScale.y = upright ? 1.0f : -1.0f;
}

void CountryPhoneCodePicker::SetTapTargetsActive(bool active) const
{
    // The targets become active only when the list is fully shown. Empty entries are allowed and
    // skipped.
    for (auto* target : m_fields.HideTapTargets)
        if (target != nullptr)
            target->SetActive(active);
}

std::vector<SelectCountryPhoneCodeCell*> CountryPhoneCodePicker::Cells() const
{
    // Rows that have been destroyed are left out, so the result can be shorter than the list of
    // countries. The pointers are borrowed and should not be kept.
    std::vector<SelectCountryPhoneCodeCell*> cells;
    for (const auto& cell : m_countryPhoneCodeCells)
        if (auto* live = cell.Get())
            cells.push_back(live);
    return cells;
}

} // namespace Corvane::Platform::AddressBookImport::Internal

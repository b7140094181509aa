// Feeds arbitrary text to the deep-link system as a link that opened the app: the first byte picks the popup state,
// whether the current screen refuses links and whether the condition holds, the rest is the link. Every input gives
// a navigation request or a refusal, never both and never a crash; a request carries only pairs of the link, and
// only when every check passed.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the link's readers Handle 13/38 and Guarded 9/26 are the
// decoder; the rest of the file is the manager's start-up, subscription and shutdown, which no link reaches (30/196
// in all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch to a
// handler.

#include "boot/DeepLinkManager.h"
#include "boot/EvtDeepLinkDropped.h"
#include "boot/tests/DeepLinkTestKit.h"
#include "core/StaticCh.h"
#include "fuzz/FuzzSupport.h"
#include "state/api/EvtNavigationRequested.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    static Boot::Testing::DeepLinkServices services;
    static Boot::DeepLinkManager manager;
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    services.Popups.State = static_cast<UI::Framework::PopupState>(flags % 5);
    services.Screens.ScreenId = (flags & 0x08) != 0 ? "store" : "map";
    services.Templates.Add(Boot::Testing::ScreenTemplate("store", false));
    services.Conditions.Result = (flags & 0x10) == 0;
    const std::string_view url(reinterpret_cast<const char*>(data + 1), size - 1);

    int sent = 0;
    int dropped = 0;
    bool pairsOfTheLink = true;
    auto navigation = Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [&](const State::EvtNavigationRequested& e)
        {
            ++sent;
            pairsOfTheLink = !e.DeepLinkParameters.empty();
            for (const auto& [key, value] : e.DeepLinkParameters)
                pairsOfTheLink = pairsOfTheLink && !key.empty() && !value.empty() &&
                                 url.find(key + "=" + value) != std::string_view::npos;
        });
    auto refusals =
        Core::StaticCh<Boot::EvtDeepLinkDropped>::Subscribe([&](const Boot::EvtDeepLinkDropped&) { ++dropped; });
    const auto outcome = (flags & 0x20) != 0 ? manager.ActivateBasicDeepLink(url) : manager.OnDeepLinkActivated(url);
    Fuzz::Require(sent + dropped == 1);
    Fuzz::Require((outcome == Boot::DeepLinkOutcome::Navigated) == (sent == 1));
    Fuzz::Require(pairsOfTheLink);
    const bool checksPass = services.Popups.State == UI::Framework::PopupState::IDLE && (flags & 0x08) == 0 &&
                            ((flags & 0x20) != 0 || services.Conditions.Result.value_or(false));
    Fuzz::Require(sent == 0 || checksPass);
    return 0;
}

#pragma once
// The store screens on the app's road (--store-screens STEPS): once the game has landed and no other road step is
// pending, loads the store screens' template as a scene object, waits for its catalogue and prints "store screens:
// tabs [{tabs}]", "store screens: category {id}: [{sku} {label}, ...]" for each category, "store screens: picture
// {sku} {downloaded WxH|failed}" for each special offer and "store screens: balances [{currency} {amount}, ...]";
// then plays the steps, each once the one before has ended: open:SKU (taps the item's tile: "store screens: details
// {sku}: {price}, limit {text}, {countdown}"), buy (the details page's buy button: "store screens: buy {sku} ->
// {PurchaseResult}", then, once the screen is free again, "store screens: buy {sku}: balances [...] -> [...]", the
// balances it showed as the button was pressed and after), tab:NAME (the tab's button: "store screens: scrolled to
// {tab}"), modal:SKU (no store screen opens a modal, so this shows the screens' dialog for the record: the item's
// title, banner and description with OK and Cancel, "store screens: modal \"{title}\" shown", its OK pressed a second
// later) and close (the close button; the template is unloaded). Each toast prints "store screens: toast \"{text}\"",
// each modal "store screens: modal \"{title}\" -> {button}". A catalogue that fails to load (its error toast shown,
// no tab) prints "store screens: catalogue failed" and the steps play on the bare screen once the toast has gone. A
// component on a persistent object; main thread only.
//
//     StoreScreensRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "economy/storescreens/StoreScreensTemplate.h"
#include "engine/WeakRef.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Corvane::Store
{
class StoreViewState;
}

namespace Ruvadi::App
{

class StoreScreensRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "store-screens";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    StoreScreensRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForCatalogue,
        WaitForPictures,
        WaitForStep,
        WaitForDetails,
        WaitForPurchase,
        WaitForScroll,
        WaitForModal,
    };

    void Open();
    void PrintCatalogue() const;
    void PrintPictures() const;
    void PrintDetails() const;
    // "[{currency} {amount}, ...]" as the screen's currency bar shows them.
    [[nodiscard]] std::string ShownBalances() const;
    void StartCurrent();
    [[nodiscard]] bool PicturesSettled() const;

    std::vector<AppOptions::StoreScreensStep> m_steps;
    std::size_t m_next = 0;
    Phase m_phase = Phase::WaitForLanding;
    int m_waitFrames = 0;
    Corvane::Store::StoreScreensTemplate::Built m_screens;
    Engine::WeakRef<Corvane::Store::StoreViewState> m_state; // the screens' state, while it lives
    std::string m_openedSku;
    std::optional<std::string> m_purchaseAnswer;
    std::string m_balancesBefore;  // the balances shown as the buy button was pressed
    bool m_errorShown = false;     // the screens' error toast has shown
    bool m_failurePrinted = false; // "catalogue failed" printed
    std::string m_tab;
    std::optional<int> m_modalShownAt; // m_waitFrames when the step's modal began to show
};

} // namespace Ruvadi::App

/*
 * Lists the sign-in roads as rows that each pair a place, a name, an option and a step name with a
 * function that attaches the road. The functions capture nothing and get the runtime, the options
 * and the host when they are called, so building the list attaches nothing. Only the roads that
 * need a server or a fake take it from the host.
 */
#include "roads/login/LoginRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/base/IScenarioServer.h"
#include "roads/login/AliasRoad.h"
#include "roads/login/DeepLinkRoad.h"
#include "roads/login/DeleteAccountRoad.h"
#include "roads/login/DownloadAllRoad.h"
#include "roads/login/OnboardingRoad.h"
#include "roads/login/PreloginRoad.h"
#include "roads/login/QrRoad.h"
#include "roads/login/SettingsDownloadRoad.h"
#include "roads/login/SharedLoginRoad.h"
#include "roads/login/SupportDeskRoad.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> LoginRoads()
{
    using Engine::Runtime;
    // The first number is the row's place among the rows of every area, so the gaps leave room for
    // others. A row reads, for example, as place 360, "DownloadAllRoad", its option
    // "--download-all" and its step "download-all". The step name need not resemble the option:
    // the deletion's is "delete account", with a space.
    return {
        {10, "SupportDeskRoad", "--support-faq", SupportDeskRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // Passes the address of the host's scenario, so the host has to outlive the road's
             // use of it.
             SupportDeskRoad::Attach(runtime, options, &services.Scenario());
         }},
        // After the tutorial lines: it hands their hooks on.
        {200, "OnboardingRoad", "--onboarding", OnboardingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             OnboardingRoad::Attach(runtime, options);
         }},
        {220, "AliasRoad", "--alias", AliasRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             AliasRoad::Attach(runtime, options);
         }},
        {280, "DeepLinkRoad", "--deep-link", DeepLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DeepLinkRoad::Attach(runtime, options);
         }},
        {330, "QrRoad", "--qr", QrRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             QrRoad::Attach(runtime, options);
         }},
        {340, "PreloginRoad", "", PreloginRoad::kStep,
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             // This road is given the runtime alone, so none of the command line's options reach
             // it through this call.
             PreloginRoad::Attach(runtime);
         }},
        {360, "DownloadAllRoad", "--download-all", DownloadAllRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // Attach checks options.DownloadAll itself and creates no object without it, so
             // calling it in a run without the option does no harm.
             DownloadAllRoad::Attach(runtime, options);
         }},
        // The settings screen's own download, which --screens settings opens.
        {365, "SettingsDownloadRoad", "--download-assets", SettingsDownloadRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             SettingsDownloadRoad::Attach(runtime, options);
         }},
        {420, "DeleteAccountRoad", "--delete-account", DeleteAccountRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // The braces fill DeleteAccountRoad::Fakes in the order of its fields, server first
             // and then the phone fake. Either may be null, in which case that path runs on its
             // defaults.
             DeleteAccountRoad::Attach(runtime, options, {&services.Scenario(), services.PhoneAuthFake()});
         }},
        {750, "SharedLoginRoad", "--shared-login", SharedLoginRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             SharedLoginRoad::Attach(runtime, options, services.SharedLoginFake());
         }},
    };
}

} // namespace Ruvadi::App

#include "app/RoadTable.h"

#include "app/AppOptions.h"
#include "app/DeleteAccountRoad.h"
#include "app/DevPanelsRoad.h"
#include "app/DownloadAllRoad.h"
#include "app/FightRoad.h"
#include "app/LoginServices.h"
#include "app/PoolRoad.h"
#include "app/PreloginRoad.h"
#include "app/QrRoad.h"
#include "app/QuestRoad.h"
#include "app/RealityRoad.h"
#include "app/Services.h"
#include "app/SharedLoginRoad.h"
#include "app/SupportDeskRoad.h"
#include "app/TelemetryFakeRoad.h"
#include "app/TestSceneRoad.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{

std::vector<RoadRow> RoadTable()
{
    using Engine::Runtime;
    return {
        {"SupportDeskRoad", "--support-faq", "support desk",
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             SupportDeskRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"PoolRoad", "--pool-fight", "pool fight",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             PoolRoad::Attach(runtime, options);
         }},
        {"QuestRoad", "--quest", "quest",
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             QuestRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"RealityRoad", "--switch-reality", "reality switch",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RealityRoad::Attach(runtime, options);
         }},
        {"FightRoad", "--fight", "fight",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             FightRoad::Attach(runtime, options);
         }},
        {"QrRoad", "--qr", "qr",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             QrRoad::Attach(runtime, options);
         }},
        {"PreloginRoad", "", "prelogin telemetry",
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             PreloginRoad::Attach(runtime);
         }},
        {"TelemetryFakeRoad", "", "",
         [](Runtime& runtime, const AppOptions&, Services& services)
         {
             TelemetryFakeRoad::Attach(runtime, &services.Scenario());
         }},
        {"DownloadAllRoad", "--download-all", "download-all",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             DownloadAllRoad::Attach(runtime, options);
         }},
        {"DevPanelsRoad", "--dev-panels", "dev panels",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             DevPanelsRoad::Attach(runtime, options);
         }},
        {"TestSceneRoad", "--test-scene", "test scene",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TestSceneRoad::Attach(runtime, options);
         }},
        {"DeleteAccountRoad", "--delete-account", "delete account",
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             DeleteAccountRoad::Attach(runtime, options, {&services.Scenario(), services.Login().PhoneAuthApi()});
         }},
        {"SharedLoginRoad", "--shared-login", "shared login",
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             SharedLoginRoad::Attach(runtime, options, services.Login().SharedLoginApi());
         }},
    };
}

} // namespace Ruvadi::App

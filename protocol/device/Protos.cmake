# Device schemas
list(APPEND RUVADI_PROTO_FILES
    device/BackgroundToken.proto
    device/BgmodeActions.proto
    device/BgmodeClientSettings.proto
    device/BgmodeProgress.proto
    device/BreadcrumbActions.proto
    device/CommonMarketing.proto
    device/FitnessActions.proto
    device/FitnessSchema.proto
    device/GameBackgroundModeActions.proto
    device/GameFitnessActions.proto
    device/GamePoiActions.proto
    device/GameStrideLinkActions.proto
    device/LocationAwarenessActions.proto
    device/MessagingActions.proto
    device/NewsfeedService.proto
    device/PoiManagement.proto
    device/ProximityActions.proto
    device/WeatherClient.proto
    device/WeatherGmt.proto)

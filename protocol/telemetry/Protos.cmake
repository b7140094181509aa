list(APPEND RUVADI_PROTO_FILES
    telemetry/AnalyticsTelemetryBaseEnvelope.proto
    telemetry/AnalyticsTelemetryV1Envelope.proto
    telemetry/ClientTelemetryMetric.proto
    telemetry/ClientTelemetryPlatform.proto
    telemetry/ClientTelemetrySettings.proto
    telemetry/ClientTelemetryV2Request.proto
    telemetry/CommonTelemetry.proto
    telemetry/CommonTelemetryBootTime.proto
    telemetry/CommonTelemetryLogIn.proto
    telemetry/CommonTelemetryLogOut.proto
    telemetry/CommonTelemetryPlatformCoreGameFeatures.proto
    telemetry/CommonTelemetryPlexo.proto
    telemetry/CommonTelemetryPrelogin.proto
    telemetry/CommonTelemetryQuorrelPoiSubmission.proto
    telemetry/CommonTelemetryShop.proto)

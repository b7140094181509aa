list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/telemetry/ClientTelemetrySettingsTest.cpp
    tests/telemetry/RoundTripTest.cpp
    tests/telemetry/TelemetryMessagesTest.cpp)

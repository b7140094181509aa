list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/core/ColorDataExtensionsTest.cpp
    tests/core/CoreRoundTripTest.cpp
    tests/core/CoreWireTest.cpp
    tests/core/LocalNotificationDataJsonTest.cpp
    tests/core/StatKeyIdTest.cpp
    tests/core/Vector2DataExtensionsTest.cpp
)

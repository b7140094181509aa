list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/device/DeviceMessagesTest.cpp
    tests/device/DeviceRoundTripTest.cpp)

list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/platform/AccountMessagesTest.cpp
    tests/platform/RoundTripTest.cpp
    tests/platform/ServiceMessagesTest.cpp)

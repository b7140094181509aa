list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/login/LoginMessagesTest.cpp)

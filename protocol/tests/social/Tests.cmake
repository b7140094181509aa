# Social schemas
list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/social/SocialRoundTripTest.cpp
    tests/social/SocialWireTest.cpp)

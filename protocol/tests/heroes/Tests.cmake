list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/heroes/HeroTemplateRoundTripTest.cpp
    tests/heroes/HeroTemplateWireTest.cpp
)

list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/world/ActivityTemplatesWireTest.cpp
    tests/world/EncounterTemplatesWireTest.cpp
    tests/world/MapTemplatesWireTest.cpp
    tests/world/OneofMergeRuleTest.cpp
    tests/world/StoryTemplatesWireTest.cpp
    tests/world/WorldEnvelopeTest.cpp
    tests/world/WorldRoundTripTest.cpp
)

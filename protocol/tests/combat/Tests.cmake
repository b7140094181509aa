list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/combat/CombatTemplateRoundTripTest.cpp
    tests/combat/CombatTemplateWireTest.cpp
    tests/combat/TemplateOneofMergeTest.cpp
)

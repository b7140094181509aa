list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/gmt/ConditionWireTest.cpp
    tests/gmt/RewardBoxExpansionTest.cpp
    tests/gmt/TemplateEnvelopeTest.cpp
    tests/gmt/TemplateKindsTest.cpp
    tests/gmt/TemplateUploadTest.cpp
)

ruvadi_add_bench(ProtocolBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolBench.cpp
                 LIBS ruvadi_protocol_testschema ruvadi_protocol_google_oracle)

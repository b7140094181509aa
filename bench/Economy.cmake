# Awarded sort
ruvadi_add_bench(ruvadi_economy_sort_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomySortBench.cpp
                 LIBS ruvadi_economy ruvadi_state_rules)

# Box flatten
ruvadi_add_bench(ruvadi_economy_flatten_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyFlattenBench.cpp
                 LIBS ruvadi_economy ruvadi_state_rules)

# Vault rebuild
ruvadi_add_bench(ruvadi_economy_vault_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyVaultBench.cpp
                 LIBS ruvadi_economy ruvadi_state)

# The player experience queue on the trigger bus: 1,000 triggers against the bus alone, while a step runs (its early
# exit), and with 20 candidate queues whose start conditions are evaluated.
ruvadi_add_bench(ruvadi_experiencequeue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExperienceQueueBench.cpp
                 LIBS ruvadi_progression ruvadi_state_rules)

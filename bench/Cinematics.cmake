# Tick
# Animation helper
# Dialogue

# The sample's floors, lowest first: ui and tools share a floor.
set(POMELU_FLOORS
  "game_core"
  "game_furniture"
  "game_pets"
  "game_ui game_tools"
)

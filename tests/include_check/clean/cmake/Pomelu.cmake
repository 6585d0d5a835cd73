# The sample's floors, lowest first.
set(POMELU_FLOORS
  "platform_render"
  "game_core"
  "game_furniture"
)

/*
 * Searches the engine's loaded scenes for the flow on each call.
 */
#include "furniture/ToolUseFlow.h"

#include "platform/core/Engine.h"

namespace pomelu {

IToolUseFlow* FindToolUseFlow(Engine& engine) { return engine.scenes().FindObjectOfType<IToolUseFlow>(); }

}  // namespace pomelu

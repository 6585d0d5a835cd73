#pragma once
// One tool of the toolkit. Texts may hold "{ToolName}", "{PetName}" and "{HeartReward}", replaced by
// plain substitution where they are shown.
#include <string>

namespace pomelu {

enum class ToolType {
    DirectInteraction = 0,  // acts on the pet the player taps
    PlaceableObject = 1,    // places an object in the room that pets react to
};

struct ToolInfo {
    ToolType toolType = ToolType::DirectInteraction;
    std::string toolPrefab;  // template path of the placed object ("" none); required for placeable tools
    std::string toolName;
    std::string toolIcon;    // sprite name ("" none)
    std::string toolDescription;
    std::string useInstruction;
    std::string interactedInstruction;   // direct tools: after a successful interaction
    std::string placedInstruction;       // placeable tools: after placing
    std::string interactingInstruction;  // placeable tools: while a pet plays
    std::string noInteractionInstruction = "没有宠物对{ToolName}感兴趣，{ToolName}消失了";
    int heartReward = 1;
    std::string endingInstruction = "互动完成！获得了 {HeartReward} 个爱心！";

    template <class V> void Fields(V& v) {
        v("toolType", toolType);
        v("toolPrefab", toolPrefab);
        v("toolName", toolName);
        v("toolIcon", toolIcon);
        v("toolDescription", toolDescription);
        v("useInstruction", useInstruction);
        v("interactedInstruction", interactedInstruction);
        v("placedInstruction", placedInstruction);
        v("interactingInstruction", interactingInstruction);
        v("noInteractionInstruction", noInteractionInstruction);
        v("heartReward", heartReward);
        v("endingInstruction", endingInstruction);
    }
};

}  // namespace pomelu

#include "furniture/FurniturePiece.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

std::shared_ptr<const Sprite> FurniturePiece::SpriteNamed(const std::string& name) const {
    return name.empty() ? nullptr : engine().Service<SpriteLibrary>().Get(name);
}

}  // namespace pomelu

#include "furniture/FoodController.h"

#include "platform/core/FieldVisitor.h"

namespace pomelu {

void FoodController::Fields(FieldVisitor& v) {
    v("_isUsing", isUsing_);
    v("_isEmpty", isEmpty_);
    v("_tasty", tasty_);
    v("satietyRecoveryValue", satietyRecoveryValue_);
    v("foodName", foodName_);
}

}  // namespace pomelu

/*
 * Exposes the bed's in-use flag to field visitors under "_isUsing".
 */
#include "furniture/BedController.h"

#include "platform/core/FieldVisitor.h"

namespace pomelu {

void BedController::Fields(FieldVisitor& v) { v("_isUsing", isUsing_); }

}  // namespace pomelu

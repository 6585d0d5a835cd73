#pragma once
// A food bowl: full or empty, claimed by at most one pet at a time.
#include <string>

#include "platform/core/Component.h"

namespace pomelu {

class FoodController : public Component {
public:
    POMELU_COMPONENT(FoodController)
    static constexpr const char* IS_EMPTY = "isEmpty";

    void Fields(FieldVisitor& v) override;

    bool IsUsing() const { return isUsing_; }
    void SetIsUsing(bool v) { isUsing_ = v; }
    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool v) { isEmpty_ = v; }
    int Tasty() const { return tasty_; }
    void SetTasty(int v) { tasty_ = v < 1 ? 1 : (v > 5 ? 5 : v); }
    int SatietyRecoveryValue() const { return satietyRecoveryValue_; }
    const std::string& FoodName() const { return foodName_; }

private:
    bool isUsing_ = false;
    bool isEmpty_ = false;
    int tasty_ = 3;
    int satietyRecoveryValue_ = 25;
    std::string foodName_ = "猫粮";
};

}  // namespace pomelu

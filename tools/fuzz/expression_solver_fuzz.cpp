// libFuzzer target over the expression solver: any string ends in a finite
// value or one error inside the input, and solving through the postfix form
// gives the same outcome as solving at once.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/utils/ExpressionSolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Nimbo::ExpressionVariables variables = {{"x", 2.5}, {"y", -0.75}, {"zero", 0.0}};

    const Nimbo::ExpressionResult result = Nimbo::SolveExpression(text, variables);
    if (result.error) {
        if (result.error->reason.empty()) __builtin_trap();
        const std::size_t limit = size < Nimbo::kMaxExpressionLength ? size : Nimbo::kMaxExpressionLength;
        if (result.error->position > limit) __builtin_trap();
    } else if (!std::isfinite(result.value)) {
        __builtin_trap();
    }

    const Nimbo::PostfixResult postfix = Nimbo::ToPostfix(text);
    if (postfix.error) {
        if (!result.error || postfix.error->position != result.error->position) __builtin_trap();
        return 0;
    }
    const Nimbo::ExpressionResult again = Nimbo::EvaluatePostfix(postfix.tokens, variables);
    if (again.error.has_value() != result.error.has_value()) __builtin_trap();
    if (!again.error && again.value != result.value) __builtin_trap();
    return 0;
}

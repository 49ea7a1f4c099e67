#pragma once
// A small arithmetic expression solver: numbers, + - * / % ^, unary minus and
// plus, parentheses and caller-given variables, evaluated in double precision.
// Every step is iterative and the input is capped, so any string, however long
// or deeply nested, ends in a value or one error with its position.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbo {

using ExpressionVariables = std::map<std::string, double, std::less<>>;

inline constexpr std::size_t kMaxExpressionLength = 4096;
inline constexpr int kMaxExpressionDepth = 64;

struct ExpressionError {
    std::size_t position = 0; // byte offset in the expression
    std::string reason;
};

struct ExpressionResult {
    double value = 0.0; // meaningful only without an error
    std::optional<ExpressionError> error;
};

struct PostfixToken {
    enum class Kind { Number, Variable, Operator };
    Kind kind = Kind::Number;
    double number = 0.0;
    std::string name;   // a variable's name
    char op = 0;        // + - * / % ^, or '~' for unary minus
    std::size_t position = 0;
};

struct PostfixResult {
    std::vector<PostfixToken> tokens;
    std::optional<ExpressionError> error;
};

// Infix to postfix by the shunting-yard rules. Precedence from loosest:
// + -, then * / %, then unary minus, then ^ (right-associative), so -2^2 is
// -4 and 2^-1 is 0.5. Variables are looked up only when evaluating.
PostfixResult ToPostfix(std::string_view expression);

// Any operation without a finite real result (division or remainder by zero,
// overflow, a negative base to a fractional power) is an error, never inf or NaN.
// % keeps the sign of the dividend: -7 % 3 is -1.
ExpressionResult EvaluatePostfix(const std::vector<PostfixToken>& postfix, const ExpressionVariables& variables);

ExpressionResult SolveExpression(std::string_view expression, const ExpressionVariables& variables = {});

} // namespace Nimbo

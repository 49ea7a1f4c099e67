/*
 * Checks arithmetic expressions through both stages: ToPostfix turns text into tokens,
 * EvaluatePostfix computes a value from them, and SolveExpression goes from text to value in one
 * call. Results carry an optional error with a position and a reason, so tests look at error
 * before trusting the value. Most tests are tables of cases, traced by their input so that a
 * failure names its row. An ASSERT inside such a loop ends the whole test, leaving later rows
 * unchecked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/utils/ExpressionSolver.h"

using Nimbo::PostfixToken;

namespace {

// The error table relies on z being absent here, and on x and y being present so that "x y" fails
// for its missing operator.
const Nimbo::ExpressionVariables kVariables = {{"x", 3.0}, {"y", -2.0}, {"rate_2", 0.5}};

std::string FormatPostfix(const std::vector<PostfixToken>& tokens)
{
    std::ostringstream out;
    for (const PostfixToken& token : tokens) {
        // The stream position is 0 until something is written, so the separator goes between
        // tokens and not in front of the first.
        if (out.tellp() > 0) out << ' ';
        switch (token.kind) {
        case PostfixToken::Kind::Number: out << token.number; break;
        case PostfixToken::Kind::Variable: out << token.name; break;
        case PostfixToken::Kind::Operator: out << token.op; break;
        }
    }
    return out.str();
}

PostfixToken Number(double value)
{
    // The kind is left at its default, which has to be Number for the hand-built cases to mean
    // what they say.
    PostfixToken token;
    token.number = value;
    return token;
}

PostfixToken Operator(char op, std::size_t position)
{
    PostfixToken token;
    token.kind = PostfixToken::Kind::Operator;
    token.op = op;
    token.position = position;
    return token;
}

} // namespace

TEST(UtilsExpressionSolver, PrecedenceAssociativityUnaryAndVariables)
{
    struct Case {
        const char* expression;
        double expected;
    };
    // Power groups from the right, so 2^3^2 is 2^9 = 512, and binds tighter than a leading minus,
    // so -2^2 is -4. Remainder shares the level of * and groups from the left: 2*3%4 is 6%4 = 2.
    // Its sign follows the dividend, so -7%3 is -1.
    const Case cases[] = {
        {"1+2*3", 7.0},
        {"(1+2)*3", 9.0},
        {"10-4-3", 3.0},
        {"100/10/5", 2.0},
        {"2*3%4", 2.0},
        {"2^3^2", 512.0},
        {"(2^3)^2", 64.0},
        {"2^3*2", 16.0},
        {"2*3^2", 18.0},
        {"-2^2", -4.0},
        {"(-2)^2", 4.0},
        {"(-2)^3", -8.0},
        {"2^-1", 0.5},
        {"-2^-2", -0.25},
        {"-2*3", -6.0},
        {"2*-3", -6.0},
        {"2- -3", 5.0},
        {"--2", 2.0},
        {"-+-2", 2.0},
        {"+3", 3.0},
        {"7%3", 1.0},
        {"-7%3", -1.0},
        {"7.5%2", 1.5},
        {"0^0", 1.0},
        {"1.5e-3*1000", 1.5},
        {"1E3+2e+1", 1020.0},
        {".5+1.", 1.5},
        {"1/4", 0.25},
        {"x*y", -6.0},
        {"x^2 + y", 7.0},
        {"-x^2", -9.0},
        {"rate_2*4", 2.0},
        {" \t1 +\n2\r ", 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const Nimbo::ExpressionResult result = Nimbo::SolveExpression(c.expression, kVariables);
        // The message is evaluated only when the assertion fails, which is when error holds
        // something to dereference.
        ASSERT_FALSE(result.error) << result.error->position << ": " << result.error->reason;
        EXPECT_DOUBLE_EQ(result.value, c.expected);
    }
}

TEST(UtilsExpressionSolver, PostfixOrderFollowsPrecedenceAndAssociativity)
{
    struct Case {
        const char* expression;
        const char* postfix;
    };
    // The sign ~ is unary minus, kept apart from binary minus; unary plus emits no token. In -2^2
    // the minus comes after the power, in -2*3 before the product. Names such as a and b need no
    // values at this stage.
    const Case cases[] = {
        {"1+2*3", "1 2 3 * +"},
        {"(1+2)*3", "1 2 + 3 *"},
        {"10-4-3", "10 4 - 3 -"},
        {"a%b/c", "a b % c /"},
        {"2^3^2", "2 3 2 ^ ^"},
        {"-2^2", "2 2 ^ ~"},
        {"2^-1", "2 1 ~ ^"},
        {"-2*3", "2 ~ 3 *"},
        {"+x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const Nimbo::PostfixResult result = Nimbo::ToPostfix(c.expression);
        ASSERT_FALSE(result.error) << result.error->reason;
        EXPECT_EQ(FormatPostfix(result.tokens), c.postfix);
    }
}

TEST(UtilsExpressionSolver, EveryErrorNamesItsPositionAndReason)
{
    struct Case {
        std::string expression;
        std::size_t position;
        const char* reason;
    };
    // Positions are byte offsets from 0. Evaluation errors point at the operator, so 1/0 gives 1;
    // a bad number points at its first character, so 1+1.2.3 gives 2; a missing final operand
    // points just past the text. In ((1+2) the inner pair is matched, which leaves the bracket at
    // 0 to be reported. A two-byte character is reported by its first byte.
    const Case cases[] = {
        {"", 0, "empty expression"},
        {"   ", 0, "empty expression"},
        {"1 + $", 4, "unknown character '$'"},
        {std::string("1+\x01", 3), 2, "unknown character (byte 0x01)"},
        {"1+\xc3\xa9", 2, "unknown character (byte 0xc3)"},
        {"2 * z", 4, "unknown variable 'z'"},
        {"(1+2", 0, "'(' without matching ')'"},
        {"((1+2)", 0, "'(' without matching ')'"},
        {"1+2)", 3, "')' without matching '('"},
        {"()", 1, "missing operand before ')'"},
        {"1 + 2 * (3 - )", 13, "missing operand before ')'"},
        {"1+", 2, "missing operand at end"},
        {"-", 1, "missing operand at end"},
        {"*2", 0, "missing operand before '*'"},
        {"1 ^^ 2", 3, "missing operand before '^'"},
        {"2 3", 2, "missing operator"},
        {"x y", 2, "missing operator"},
        {"2(3)", 1, "missing operator before '('"},
        {"1/0", 1, "division by zero"},
        {"1/-0", 1, "division by zero"},
        {"5 % (2-2)", 2, "remainder by zero"},
        {"0^-1", 1, "zero to a negative power"},
        {"(-8)^0.5", 4, "negative base with a fractional exponent"},
        {"1e300*1e300", 5, "result too large"},
        {"1e400", 0, "number out of range"},
        {"1+1.2.3", 2, "malformed number"},
        {"1e", 0, "malformed number"},
        {"1e+", 0, "malformed number"},
        {".", 0, "malformed number"},
        {"2x", 0, "malformed number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const Nimbo::ExpressionResult result = Nimbo::SolveExpression(c.expression, kVariables);
        // On failure this prints the value that was wrongly accepted.
        ASSERT_TRUE(result.error) << "value " << result.value;
        EXPECT_EQ(result.error->position, c.position);
        EXPECT_EQ(result.error->reason, c.reason);
    }
}

TEST(UtilsExpressionSolver, NonFiniteVariableIsAnErrorNotAValue)
{
    // The addition would give infinity or NaN without any failure of its own. The error is
    // expected at the variable, offset 4, not at the plus sign at offset 2.
    const Nimbo::ExpressionVariables variables = {{"big", std::numeric_limits<double>::infinity()},
        {"none", std::numeric_limits<double>::quiet_NaN()}};
    for (const char* expression : {"1 + big", "1 + none"}) {
        SCOPED_TRACE(expression);
        const Nimbo::ExpressionResult result = Nimbo::SolveExpression(expression, variables);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->position, 4u);
        EXPECT_NE(result.error->reason.find("is not finite"), std::string::npos) << result.error->reason;
    }
}

TEST(UtilsExpressionSolver, PostfixIsCompiledOnceAndEvaluatedWithAnyVariables)
{
    // One token list serves three evaluations: 10 * 1.5 = 15, 200 * 1.25 = 250, and one that lacks
    // rate. The last shows that tokens keep their source position, since rate starts at offset 13
    // of the text.
    const Nimbo::PostfixResult postfix = Nimbo::ToPostfix("price * (1 + rate)");
    ASSERT_FALSE(postfix.error);

    const auto cheap = Nimbo::EvaluatePostfix(postfix.tokens, {{"price", 10.0}, {"rate", 0.5}});
    ASSERT_FALSE(cheap.error);
    EXPECT_DOUBLE_EQ(cheap.value, 15.0);
    const auto dear = Nimbo::EvaluatePostfix(postfix.tokens, {{"price", 200.0}, {"rate", 0.25}});
    ASSERT_FALSE(dear.error);
    EXPECT_DOUBLE_EQ(dear.value, 250.0);

    const auto missing = Nimbo::EvaluatePostfix(postfix.tokens, {{"price", 10.0}});
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->position, 13u);
    EXPECT_EQ(missing.error->reason, "unknown variable 'rate'");
}

TEST(UtilsExpressionSolver, HandBuiltPostfixNeverCrashes)
{
    struct Case {
        std::vector<PostfixToken> tokens;
        const char* reason;
    };
    // ToPostfix would reject such input, so the evaluator has to check its operands itself. Two
    // numbers without an operator leave two values where one is expected, and the unknown operator
    // is given both operands so that it is not reported as a missing one.
    const Case cases[] = {
        {{}, "empty expression"},
        {{Operator('~', 0)}, "missing operand"},
        {{Number(1), Operator('+', 1)}, "missing operand"},
        {{Number(1), Number(2)}, "missing operator"},
        {{Number(1), Number(2), Operator('?', 2)}, "unknown operator"},
        {{Number(std::numeric_limits<double>::infinity())}, "number is not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const Nimbo::ExpressionResult result = Nimbo::EvaluatePostfix(c.tokens, {});
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->reason, c.reason);
    }
}

TEST(UtilsExpressionSolver, LengthAndNestingAreCappedWithAClearError)
{
    // The limits come from the header, but the expected messages below spell out 4096 and 64, so
    // changing a limit means changing those texts as well.
    const std::size_t maxLength = Nimbo::kMaxExpressionLength;
    const std::size_t maxDepth = Nimbo::kMaxExpressionDepth;

    // The longest accepted input: 1+1+...+1, and a chain of unary minuses.
    std::string sum = "1";
    while (sum.size() + 2 <= maxLength) sum += "+1";
    // With a limit of 4096 the sum stops at 4095 characters, as another "+1" would not fit. That
    // is (4095 + 1) / 2 = 2048 ones.
    const auto longSum = Nimbo::SolveExpression(sum);
    ASSERT_FALSE(longSum.error) << longSum.error->reason;
    EXPECT_DOUBLE_EQ(longSum.value, static_cast<double>((sum.size() + 1) / 2));

    // This input is exactly at the limit. Its 4095 minuses are an odd number, so the result is -1.
    const auto minuses = Nimbo::SolveExpression(std::string(maxLength - 1, '-') + "1");
    ASSERT_FALSE(minuses.error) << minuses.error->reason;
    EXPECT_DOUBLE_EQ(minuses.value, (maxLength - 1) % 2 == 0 ? 1.0 : -1.0);

    // Two more characters make 4097, one over the limit, and the error points at offset 4096, the
    // first character beyond it.
    const auto tooLong = Nimbo::SolveExpression(sum + "+1");
    ASSERT_TRUE(tooLong.error);
    EXPECT_EQ(tooLong.error->position, maxLength);
    EXPECT_EQ(tooLong.error->reason, "expression longer than 4096 characters");

    const auto deepest = Nimbo::SolveExpression(std::string(maxDepth, '(') + "2" + std::string(maxDepth, ')'));
    ASSERT_FALSE(deepest.error) << deepest.error->reason;
    EXPECT_DOUBLE_EQ(deepest.value, 2.0);

    // The length is still allowed here, so the depth error is the one reported. It points at
    // offset 64, the 65th bracket and the first one too deep.
    const auto tooDeep = Nimbo::SolveExpression(std::string(maxLength, '('));
    ASSERT_TRUE(tooDeep.error);
    EXPECT_EQ(tooDeep.error->position, maxDepth);
    EXPECT_EQ(tooDeep.error->reason, "parentheses nested deeper than 64 levels");

    // Depth is the current nesting, not the count of parentheses.
    std::string siblings;
    while (siblings.size() + 5 <= maxLength) siblings += "(1)+";
    // The loop's 5 counts a group of four plus this closing operand. The result has 1023 groups in
    // 4093 characters, far more than 64 pairs but never nested deeper than one.
    siblings += "1";
    const auto wide = Nimbo::SolveExpression(siblings);
    ASSERT_FALSE(wide.error) << wide.error->reason;
}

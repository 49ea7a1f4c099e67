/*
 * Turns an arithmetic string into a double in two passes. ToPostfix pulls tokens one at a time
 * from ReadToken and reorders them with a stack of pending operators; EvaluatePostfix then runs
 * the reordered list on a stack of numbers. Errors travel as return values holding a byte offset
 * and a reason, and the first one ends the work. The passes share nothing but the token list, so
 * one list can be evaluated again with other variables.
 */
#include "game/utils/ExpressionSolver.h"
#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Nimbo {
namespace {

enum class InfixKind { Number, Variable, Operator, Open, Close, End };

// The name is a view into the expression text, so it is valid only while that text lives;
// ToPostfix copies it into the postfix token.
struct InfixToken {
    InfixKind kind = InfixKind::End;
    std::size_t position = 0;
    double number = 0.0;
    std::string_view name;
    char op = 0;
};

// Plain ASCII ranges don't depend on the locale and accept negative char values, which
// std::isdigit must not be given.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

std::string UnknownCharacter(char c)
{
    if (c > ' ' && c < 0x7f) return std::string("unknown character '") + c + "'";
    constexpr std::string_view hex = "0123456789abcdef";
    // Going through unsigned char keeps both hex digits within 0 to 15 even where char is signed:
    // the byte 0xc3 would otherwise be negative and index outside the table.
    const auto byte = static_cast<unsigned char>(c);
    return std::string("unknown character (byte 0x") + hex[byte >> 4] + hex[byte & 0xf] + ")";
}

// Digits with an optional fraction and exponent: "12", "1.", ".5", "1.5e-3".
// A number running straight into a dot or a letter ("1.2.3", "2x") is malformed.
std::optional<ExpressionError> ReadNumber(std::string_view text, std::size_t& pos, InfixToken& token)
{
    const std::size_t start = pos;
    std::size_t i = SkipDigits(text, start);
    bool hasDigits = i > start;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        // Digits on either side of the dot are enough, so "1." and ".5" pass while a lone "."
        // stays malformed.
        hasDigits = hasDigits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    bool wellFormed = hasDigits;
    if (wellFormed && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        i = SkipDigits(text, j);
        // An exponent mark needs at least one digit after its optional sign. "1e" and "1e+" are
        // therefore malformed, not the number 1 followed by a name.
        wellFormed = i > j;
    }
    if (wellFormed && i < text.size() && (text[i] == '.' || IsNameChar(text[i]))) wellFormed = false;
    if (!wellFormed) return ExpressionError{start, "malformed number"};

    const char* first = text.data() + start;
    const char* last = text.data() + i;
    const auto [end, ec] = engine::ParseFloat(first, last, token.number);
    if (ec == std::errc::result_out_of_range) return ExpressionError{start, "number out of range"};
    if (ec != std::errc() || end != last) return ExpressionError{start, "malformed number"};
    token.kind = InfixKind::Number;
    // The position moves only on success; each error points to the start of the number, not to the
    // character that spoiled it.
    pos = i;
    return std::nullopt;
}

std::optional<ExpressionError> ReadToken(std::string_view text, std::size_t& pos, InfixToken& token)
{
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    // The reset drops what the last token left behind and makes End the default kind, so running
    // out of text needs no more than a return. The End token's position is then the length of the
    // text.
    token = InfixToken{};
    token.position = pos;
    if (pos == text.size()) return std::nullopt;

    const char c = text[pos];
    if (IsDigit(c) || c == '.') return ReadNumber(text, pos, token);
    if (IsNameStart(c)) {
        std::size_t end = pos;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        token.kind = InfixKind::Variable;
        token.name = text.substr(pos, end - pos);
        pos = end;
        return std::nullopt;
    }
    switch (c) {
    case '(': token.kind = InfixKind::Open; break;
    case ')': token.kind = InfixKind::Close; break;
    case '+': case '-': case '*': case '/': case '%': case '^':
        token.kind = InfixKind::Operator;
        token.op = c;
        break;
    default: return ExpressionError{pos, UnknownCharacter(c)};
    }
    ++pos;
    return std::nullopt;
}

// The pending minus sign of a negation is '~', which keeps it apart from subtraction and lets it
// bind between '*' and '^'. An open parenthesis has no rank here: the loops that pop operators
// stop at it first.
int Precedence(char op)
{
    switch (op) {
    case '+': case '-': return 1;
    case '*': case '/': case '%': return 2;
    case '~': return 3;
    case '^': return 4;
    default: return 0;
    }
}

struct Pending {
    char op; // an operator, or '(' for an open parenthesis
    std::size_t position;
};

PostfixToken OperatorToken(const Pending& pending)
{
    PostfixToken token;
    token.kind = PostfixToken::Kind::Operator;
    token.op = pending.op;
    token.position = pending.position;
    return token;
}

// Why an operation on finite operands has no finite result, or nullptr.
const char* Apply(char op, double a, double b, double& out)
{
    // The operands come by value, so out may be the very stack slot that held a, as it is in
    // EvaluatePostfix.
    switch (op) {
    case '+': out = a + b; break;
    case '-': out = a - b; break;
    case '*': out = a * b; break;
    case '/':
        if (b == 0.0) return "division by zero";
        out = a / b;
        break;
    case '%':
        if (b == 0.0) return "remainder by zero";
        out = std::fmod(a, b);
        break;
    case '^':
        // The two checks name cases where pow would give infinity or NaN, which the last line
        // could only call too large. A negative base with a whole exponent passes: (-2)^3 is -8.
        if (a == 0.0 && b < 0.0) return "zero to a negative power";
        if (a < 0.0 && b != std::trunc(b)) return "negative base with a fractional exponent";
        out = std::pow(a, b);
        break;
    default: return "unknown operator";
    }
    return std::isfinite(out) ? nullptr : "result too large";
}

} // namespace

PostfixResult ToPostfix(std::string_view expression)
{
    PostfixResult result;
    // Clears the tokens gathered so far, so a failed result never carries half an expression.
    const auto fail = [&result](std::size_t position, std::string reason) {
        result.tokens.clear();
        result.error = ExpressionError{position, std::move(reason)};
        return result;
    };
    if (expression.size() > kMaxExpressionLength)
        return fail(kMaxExpressionLength, "expression longer than " + std::to_string(kMaxExpressionLength) + " characters");

    std::vector<Pending> pending;
    std::size_t pos = 0;
    int depth = 0;
    // True at the start, after an operator and after '('. It tells a negation from a subtraction
    // and catches two operands in a row, as in "2 3", or an operator with nothing after it.
    bool expectOperand = true;
    // Tells blank input from a trailing operator, since expectOperand is true at the end in both
    // cases.
    bool seenToken = false;
    for (;;) {
        InfixToken token;
        if (auto error = ReadToken(expression, pos, token)) return fail(error->position, std::move(error->reason));

        switch (token.kind) {
        case InfixKind::Number:
        case InfixKind::Variable: {
            if (!expectOperand) return fail(token.position, "missing operator");
            PostfixToken operand;
            operand.kind = token.kind == InfixKind::Number ? PostfixToken::Kind::Number : PostfixToken::Kind::Variable;
            operand.number = token.number;
            operand.name = std::string(token.name);
            operand.position = token.position;
            result.tokens.push_back(std::move(operand));
            expectOperand = false;
            break;
        }
        case InfixKind::Open:
            if (!expectOperand) return fail(token.position, "missing operator before '('");
            if (++depth > kMaxExpressionDepth)
                return fail(token.position,
                    "parentheses nested deeper than " + std::to_string(kMaxExpressionDepth) + " levels");
            pending.push_back({'(', token.position});
            break;
        case InfixKind::Close:
            // Rejects "()" as well as "(1+)". After a good ')' the flag stays false, because the
            // whole group counts as an operand: "(1)2" is missing an operator.
            if (expectOperand) return fail(token.position, "missing operand before ')'");
            // Everything pending since the matching '(' belongs to the group and must be output
            // before an outer operator can use its value.
            while (!pending.empty() && pending.back().op != '(') {
                result.tokens.push_back(OperatorToken(pending.back()));
                pending.pop_back();
            }
            if (pending.empty()) return fail(token.position, "')' without matching '('");
            pending.pop_back();
            --depth;
            break;
        case InfixKind::Operator:
            if (expectOperand) {
                // A prefix operator pops nothing; unary plus changes nothing and leaves no token.
                if (token.op == '-') pending.push_back({'~', token.position});
                else if (token.op != '+')
                    return fail(token.position, std::string("missing operand before '") + token.op + "'");
                break;
            }
            while (!pending.empty() && pending.back().op != '(') {
                const int top = Precedence(pending.back().op);
                const int incoming = Precedence(token.op);
                // Equal rank pops for left-to-right operators: "8-3-2" becomes 8 3 - 2 -, which is
                // 3. For '^' it stops instead, so "2^3^2" becomes 2 3 2 ^ ^, which is 512.
                if (top < incoming || (top == incoming && token.op == '^')) break;
                result.tokens.push_back(OperatorToken(pending.back()));
                pending.pop_back();
            }
            pending.push_back({token.op, token.position});
            expectOperand = true;
            break;
        case InfixKind::End:
            if (!seenToken) return fail(0, "empty expression");
            if (expectOperand) return fail(token.position, "missing operand at end");
            while (!pending.empty()) {
                // The top of the stack is the innermost open parenthesis, so "(1+(2" is reported
                // at offset 3.
                if (pending.back().op == '(') return fail(pending.back().position, "'(' without matching ')'");
                result.tokens.push_back(OperatorToken(pending.back()));
                pending.pop_back();
            }
            return result;
        }
        seenToken = true;
    }
}

ExpressionResult EvaluatePostfix(const std::vector<PostfixToken>& postfix, const ExpressionVariables& variables)
{
    ExpressionResult result;
    const auto fail = [&result](std::size_t position, std::string reason) {
        result.error = ExpressionError{position, std::move(reason)};
        return result;
    };

    std::vector<double> stack;
    // A token adds at most one value, so this is enough room for the whole run.
    stack.reserve(postfix.size());
    for (const PostfixToken& token : postfix) {
        switch (token.kind) {
        case PostfixToken::Kind::Number:
            // The list may come from a caller instead of ToPostfix, so its numbers, operand counts
            // and operators are checked here too.
            if (!std::isfinite(token.number)) return fail(token.position, "number is not finite");
            stack.push_back(token.number);
            break;
        case PostfixToken::Kind::Variable: {
            const auto it = variables.find(token.name);
            if (it == variables.end()) return fail(token.position, "unknown variable '" + token.name + "'");
            if (!std::isfinite(it->second))
                return fail(token.position, "variable '" + token.name + "' is not finite");
            stack.push_back(it->second);
            break;
        }
        case PostfixToken::Kind::Operator:
            if (token.op == '~') {
                if (stack.empty()) return fail(token.position, "missing operand");
                stack.back() = -stack.back();
                break;
            }
            if (stack.size() < 2) return fail(token.position, "missing operand");
            // The right operand was pushed last and is popped; the left one's slot then takes the
            // result. For 2 3 4 * + the stack goes 2 3 4, then 2 12, then 14.
            const double b = stack.back();
            stack.pop_back();
            if (const char* reason = Apply(token.op, stack.back(), b, stack.back())) return fail(token.position, reason);
            break;
        }
    }
    if (stack.empty()) return fail(0, "empty expression");
    // More than one value left means too few operators. The list can't be empty here, so back() is
    // valid.
    if (stack.size() > 1) return fail(postfix.back().position, "missing operator");
    result.value = stack.back();
    return result;
}

ExpressionResult SolveExpression(std::string_view expression, const ExpressionVariables& variables)
{
    PostfixResult postfix = ToPostfix(expression);
    if (postfix.error) return ExpressionResult{0.0, std::move(postfix.error)};
    return EvaluatePostfix(postfix.tokens, variables);
}

} // namespace Nimbo

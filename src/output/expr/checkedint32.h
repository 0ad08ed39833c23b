#pragma once

#include <QtGlobal>

#include <limits>

// 32-bit integer arithmetic of the expression language. A result that does not fit 32 bits
// is not wrapped round: each operation tells whether it fits, and the caller keeps a result
// that does not as a float, exact to 15 digits. A ten-digit amount is common in a budget.
namespace CheckedInt32 {

// Each is true with the result when it fits.
inline bool Add(qint32 a, qint32 b, qint32 &result) { return !__builtin_add_overflow(a, b, &result); }
inline bool Subtract(qint32 a, qint32 b, qint32 &result) { return !__builtin_sub_overflow(a, b, &result); }
inline bool Multiply(qint32 a, qint32 b, qint32 &result) { return !__builtin_mul_overflow(a, b, &result); }
inline bool Negate(qint32 a, qint32 &result) { return !__builtin_sub_overflow(0, a, &result); }

// Truncated toward zero; b must not be 0. -2147483648 / -1 does not fit.
inline bool Quotient(qint32 a, qint32 b, qint32 &result)
{
    if (a == std::numeric_limits<qint32>::min() && b == -1)
        return false;
    result = a / b;
    return true;
}

// With the sign of a; b must not be 0. Anything % -1 is 0, also -2147483648 % -1, which the
// processor would refuse.
inline qint32 Remainder(qint32 a, qint32 b) { return b == -1 ? 0 : a % b; }

// A whole number, as a float holds it, as an integer when it fits.
inline bool FromWhole(double wholeNumber, qint32 &result)
{
    if (!(wholeNumber >= std::numeric_limits<qint32>::min() && wholeNumber <= std::numeric_limits<qint32>::max()))
        return false;
    result = qint32(wholeNumber);
    return true;
}

} // namespace CheckedInt32

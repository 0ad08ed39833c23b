#pragma once

#include <QtGlobal>

// 32-bit integer arithmetic of the expression language: results wrap around as on the
// original 32-bit machine. The work is done in unsigned arithmetic, where wrapping is defined.
namespace WrapInt32 {

inline qint32 Add(qint32 a, qint32 b) { return qint32(quint32(a) + quint32(b)); }
inline qint32 Subtract(qint32 a, qint32 b) { return qint32(quint32(a) - quint32(b)); }
inline qint32 Multiply(qint32 a, qint32 b) { return qint32(quint32(a) * quint32(b)); }
inline qint32 Negate(qint32 a) { return qint32(0u - quint32(a)); }

// Truncated toward zero; b must not be 0. -2147483648 / -1 wraps to -2147483648.
inline qint32 Quotient(qint32 a, qint32 b) { return b == -1 ? Negate(a) : a / b; }
// With the sign of a; b must not be 0. Anything % -1 is 0.
inline qint32 Remainder(qint32 a, qint32 b) { return b == -1 ? 0 : a % b; }

} // namespace WrapInt32

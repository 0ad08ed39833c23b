#pragma once

#include <QByteArray>
#include <QtGlobal>

enum class TStdExprValueKind : quint8 {
    Float = 0,
    Integer = 1,
    String = 2,
    Boolean = 3,
    NotEvaluated = 4,
};

// The value of an expression or of one node of its tree. Only the field that Kind names is
// meaningful. Strings are bytes of code page 1250, so that CHR(0..255) gives exact bytes.
struct TStdExprValue
{
    TStdExprValueKind Kind = TStdExprValueKind::NotEvaluated;
    QByteArray StrValue;
    qint32 IntValue = 0;
    double FloatValue = 0;
    bool BoolValue = false;

    static TStdExprValue Float(double value);
    static TStdExprValue Integer(qint32 value);
    static TStdExprValue String(const QByteArray &value);
    static TStdExprValue Boolean(bool value);

    bool IsNumber() const { return Kind == TStdExprValueKind::Integer || Kind == TStdExprValueKind::Float; }
    // A number as a float; only for IsNumber values.
    double AsFloat() const { return Kind == TStdExprValueKind::Integer ? double(IntValue) : FloatValue; }
};

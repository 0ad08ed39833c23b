/*
 * Named constructors of TStdExprValue. Each one starts from a default value, sets Kind and the one
 * field Kind names, and leaves the other fields at their defaults.
 */
#include "stdexprvalue.h"

TStdExprValue TStdExprValue::Float(double value)
{
    TStdExprValue result;
    result.Kind = TStdExprValueKind::Float;
    result.FloatValue = value;
    return result;
}

TStdExprValue TStdExprValue::Integer(qint32 value)
{
    TStdExprValue result;
    result.Kind = TStdExprValueKind::Integer;
    result.IntValue = value;
    return result;
}

TStdExprValue TStdExprValue::String(const QByteArray &value)
{
    TStdExprValue result;
    result.Kind = TStdExprValueKind::String;
    // The bytes are stored as given; no code-page conversion happens here.
    result.StrValue = value;
    return result;
}

TStdExprValue TStdExprValue::Boolean(bool value)
{
    TStdExprValue result;
    result.Kind = TStdExprValueKind::Boolean;
    result.BoolValue = value;
    return result;
}

#pragma once

#include "output/expr/checkedint32.h"

#include <QStringView>

// A number as the formula language reads it: digits and at most one "." (a second "." ends
// the number). Without a "." it is an integer, or a float when it does not fit 32 bits; with
// one it is a float, its integer part accumulated as d x 10 + digit and each fraction digit
// added times a factor that starts at 0.1. A lone "." is the float 0.
struct TNumberLiteral
{
    bool IsInteger = false;  // written without "." and fits 32 bits
    qint32 Int = 0;          // the value when IsInteger
    double Float = 0;        // the value in every case

    // Reads the number that starts at text[index] and leaves index just past it.
    static TNumberLiteral Read(QStringView text, qsizetype &index)
    {
        bool hasPoint = false;
        double number = 0;
        double factor = 0.1;
        for (; index < text.size(); ++index) {
            const char16_t c = text[index].unicode();
            if (c == u'.' && !hasPoint) {
                hasPoint = true;
                continue;
            }
            if (c < u'0' || c > u'9')
                break;
            const int digit = c - u'0';
            if (hasPoint) {
                number += digit * factor;
                factor /= 10;
            } else {
                number = number * 10 + digit;
            }
        }
        TNumberLiteral literal;
        literal.Float = number;
        literal.IsInteger = !hasPoint && CheckedInt32::FromWhole(number, literal.Int);
        return literal;
    }
};

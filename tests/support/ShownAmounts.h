#pragma once

#include <QString>

#include <algorithm>

// A money text as the program shows or prints it ("$1,234.56", "-5.00",
// "12") in whole cents, read digit by digit: never through the program's
// own number reading, so a fault there cannot hide in the check.
inline long long CentsOf(const QString& text)
{
    long long cents = 0;
    int decimals = -1;
    bool negative = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('-'))
            negative = true;
        else if (c == QLatin1Char('.'))
            decimals = 0;
        else if (c.isDigit()) {
            cents = cents * 10 + c.digitValue();
            if (decimals >= 0)
                ++decimals;
        }
    }
    for (int d = std::max(decimals, 0); d < 2; ++d)
        cents *= 10;
    return negative ? -cents : cents;
}

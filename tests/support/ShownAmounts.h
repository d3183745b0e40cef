#pragma once

#include <QString>

#include <algorithm>

// A money text as the program shows or prints it ("$1,234.56", "-5.00",
// "12") in whole cents, read digit by digit: never through the program's
// own number reading, so a fault there cannot hide in the check. Every
// character but the digits, a minus and the decimal sign (a locale's own,
// "," for "1.234,56 €") is passed over.
inline long long CentsOf(const QString& text, QChar decimal = QLatin1Char('.'))
{
    long long cents = 0;
    int decimals = -1;
    bool negative = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c == QChar(0x2212))
            negative = true;
        else if (c == decimal)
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

/*
 * Checks the conversion from a DOS date and time to a signed 32-bit count of seconds since 1970 in
 * two ways. A table pins chosen moments to known counts, on both sides of the 2038 wrap, and a
 * walk from 1980 to 2099 checks that each midnight lies 86400 seconds after the last. The walk
 * takes month lengths from its own leap-year rule, so it does not lean on the code it tests.
 */
#include <gtest/gtest.h>

#include <array>

#include "calendar.h"

namespace {

using real_pc::DosDate;
using real_pc::DosTime;
using real_pc::seconds_since_1970;

struct Moment {
    DosDate date;
    DosTime time;
    std::int32_t seconds;
};

TEST(Calendar, KnownMomentsInSecondsSince1970) {
    constexpr std::array<Moment, 8> MOMENTS{{
        {{1980, 1, 1}, {0, 0, 0}, 315532800},
        {{1999, 12, 31}, {23, 59, 59}, 946684799},
        {{2000, 2, 29}, {12, 34, 56}, 951827696},
        {{2000, 3, 1}, {0, 0, 0}, 951868800},
        {{2024, 5, 1}, {12, 0, 0}, 1714564800},
        {{2038, 1, 19}, {3, 14, 7}, 2147483647},
        // Past 2038 a 32-bit count wraps around.
        {{2038, 1, 19}, {3, 14, 8}, -2147483647 - 1},
        {{2099, 12, 31}, {23, 59, 59}, -192522497},
    }};
    for (const Moment& m : MOMENTS)
        EXPECT_EQ(seconds_since_1970(m.date, m.time), m.seconds)
            << m.date.year << "-" << int(m.date.month) << "-" << int(m.date.day);
}

bool leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in(int year, int month) {
    constexpr std::array<int, 12> DAYS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month runs from 1 to 12. February 2000 gets 29 days because 2000 divides by 400.
    return DAYS[month - 1] + (month == 2 && leap(year) ? 1 : 0);
}

// Every date DOS can hold is one day after the one before it.
TEST(Calendar, EachDayOfDosRangeFollowsTheDayBefore) {
    // Unsigned subtraction keeps the step right across the wrap: midnight on 19 January 2038 is
    // 2147472000, and the next, 2147558400, no longer fits a signed 32-bit count.
    std::uint32_t previous = static_cast<std::uint32_t>(seconds_since_1970({1980, 1, 1}, {}));
    for (int year = 1980; year <= 2099; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = year == 1980 && month == 1 ? 2 : 1; day <= days_in(year, month); ++day) {
                const DosDate date{static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
                                   static_cast<std::uint8_t>(day)};
                const auto seconds = static_cast<std::uint32_t>(seconds_since_1970(date, {}));
                ASSERT_EQ(seconds - previous, 86400u) << year << "-" << month << "-" << day;
                previous = seconds;
            }
}

}  // namespace

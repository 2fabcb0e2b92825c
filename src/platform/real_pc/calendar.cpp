#include "calendar.h"

namespace real_pc {

namespace {

constexpr std::uint32_t SECONDS_PER_DAY = 86400, SECONDS_PER_HOUR = 3600, SECONDS_PER_MINUTE = 60;
constexpr std::int32_t DAYS_PER_ERA = 146097;  // 400 years of the Gregorian calendar
constexpr std::int32_t DAYS_FROM_ERA_START_TO_1970 = 719468;

// Days since 1970-01-01 of a Gregorian date: years are counted from March,
// so the leap day falls at the end of the counted year.
std::int32_t days_since_1970(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (month <= 2) --year;
    const std::int32_t era = year / 400;  // DOS dates start in 1980
    const std::int32_t year_of_era = year - era * 400;
    const std::int32_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * DAYS_PER_ERA + day_of_era - DAYS_FROM_ERA_START_TO_1970;
}

}  // namespace

// Past 2038 the count wraps around, as a 32-bit clock does.
std::int32_t seconds_since_1970(const DosDate& date, const DosTime& time) {
    const auto days = static_cast<std::uint32_t>(days_since_1970(date.year, date.month, date.day));
    return static_cast<std::int32_t>(days * SECONDS_PER_DAY + time.hour * SECONDS_PER_HOUR +
                                     time.minute * SECONDS_PER_MINUTE + time.second);
}

}  // namespace real_pc

// GetDate: the day test of the picture of the day.
//
// What it does: Get() says whether no picture of the day has been finished on
// today's day of the month; "DayliTask" holds the day of the last completion
// followed by "+" ("7+").
// What it assumes: the App's preference store and local date are ready.
// How it works: only the day of the month is compared, so a completion on the
// 5th also closes the offer on the 5th of any later month, until a picture of
// the day is finished on another day.
#pragma once
#include <string>

class GetDate {
public:
    static constexpr const char* kKey = "DayliTask";

    // Today's day of the month, set by each test.
    int date = 0;

    // True when no picture of the day was finished on today's day of the month.
    bool Get();

    // Today's day of the month from the local date (1 to 31).
    static int Today();
    // The mark "DayliTask" holds after a completion on `day`: "12+".
    static std::string DoneMark(int day);

private:
    // Takes today's day of the month into `date`.
    void NewDay();
};

/*
 * Compares the stored mark with today's: on the 7th, Get() returns false while the store holds
 * "7+".
 */
#include "Components/DailyTask/GetDate.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

int GetDate::Today() { return engine::App::get().services().system().today().day; }

std::string GetDate::DoneMark(int day) { return std::to_string(day) + "+"; }

void GetDate::NewDay() { date = Today(); }

bool GetDate::Get() {
    NewDay();
    return engine::App::get().services().prefs().getString(kKey) != DoneMark(date);
}

// Money is kept as the decimal text of a whole number of Kč ("700", "-172").
// Every sum and test goes through its number; the text never holds anything
// but an optional minus sign and digits.
#pragma once

#include <cstddef>
#include <string>

namespace shell {

// The most money can be, either way: 15 digits, which a double holds
// exactly and a saved game keeps ("-999999999999999" is 16 characters).
inline constexpr double kMoneyLimit = 999999999999999.0;
inline constexpr size_t kMoneyDigits = 15;

double moneyValue(const std::string& cash);
std::string moneyText(double amount);
// cash := text of (number of cash + amount), held within the limit
void addMoney(std::string& cash, double amount);
// Whole, canonical money text within the limit: "700", "-172", "0"; never
// "007", "-0", "+5" (what a saved game and the game's state must hold).
bool canonicalCash(const std::string& cash);
// An amount as the player reads it: "-172 Kč".
std::string moneyWithUnit(double amount);

}  // namespace shell

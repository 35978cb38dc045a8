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

}  // namespace shell

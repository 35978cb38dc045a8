// Money is kept as the decimal text of a whole number of Kč ("700", "-172").
// Every sum and test goes through its number; the text never holds anything
// but an optional minus sign and digits.
#pragma once

#include <string>

namespace shell {

double moneyValue(const std::string& cash);
std::string moneyText(double amount);
// cash := text of (number of cash + amount)
void addMoney(std::string& cash, double amount);

}  // namespace shell

#include "shell/money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace shell {

double moneyValue(const std::string& cash) {
  double v = 0;
  std::from_chars(cash.data(), cash.data() + cash.size(), v);
  return v;
}

std::string moneyText(double amount) {
  return std::to_string(static_cast<long long>(std::llround(amount)));
}

void addMoney(std::string& cash, double amount) { cash = moneyText(moneyValue(cash) + amount); }

}  // namespace shell

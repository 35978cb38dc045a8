#include "shell/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace shell {

double moneyValue(const std::string& cash) {
  double v = 0;
#ifdef __EMSCRIPTEN__
  // Emscripten's C++ library cannot read a double with from_chars: whole
  // numbers (all the game keeps) are read exactly, anything else by strtod.
  long long whole = 0;
  auto [end, ec] = std::from_chars(cash.data(), cash.data() + cash.size(), whole);
  if (ec == std::errc() && end == cash.data() + cash.size()) return static_cast<double>(whole);
  v = std::strtod(cash.c_str(), nullptr);
#else
  std::from_chars(cash.data(), cash.data() + cash.size(), v);
#endif
  return v;
}

std::string moneyText(double amount) {
  return std::to_string(static_cast<long long>(std::llround(amount)));
}

void addMoney(std::string& cash, double amount) {
  cash = moneyText(std::clamp(moneyValue(cash) + amount, -kMoneyLimit, kMoneyLimit));
}

bool canonicalCash(const std::string& cash) {
  size_t i = !cash.empty() && cash[0] == '-' ? 1 : 0;
  if (i == cash.size() || cash.size() - i > kMoneyDigits) return false;
  if (cash[i] == '0' && (cash.size() > i + 1 || i == 1)) return false;  // a leading zero, or "-0"
  for (; i < cash.size(); ++i)
    if (cash[i] < '0' || cash[i] > '9') return false;
  return true;
}

std::string moneyWithUnit(double amount) { return moneyText(amount) + " Kč"; }

}  // namespace shell

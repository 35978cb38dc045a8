// A game played through its real input path, for unit tests (the tools'
// headless game, tools/headless.h): the intro skipped (optionally with the
// bonus), boxes answered at once and remembered, and clicks and drops sent to
// the point where the named control is the topmost visible one (a control
// that is nowhere the topmost fails the test with tools::Unreachable).
#pragma once

#include <gtest/gtest.h>

#include "tools/headless.h"

namespace test {

struct Play : tools::Headless {
  explicit Play(bool bonus = false) {
    start();
    skipIntro(bonus);
    boxes.clear();
  }
};

}  // namespace test

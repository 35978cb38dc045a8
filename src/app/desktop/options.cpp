/*
 * Turns the arguments after the program's name into Options, one at a time and in order, so a
 * later option overrides an earlier one ("--fullscreen --window" ends windowed). It stops at the
 * first mistake and leaves its text in `error`. usage() builds the help text, whose --lang line
 * lists the codes that shell::languageCodes gives.
 */
#include "app/desktop/options.h"

#include <charconv>

#include "app/desktop/settings.h"
#include "shell/language.h"

namespace desktop {

// The Options come back even on a mistake, filled only up to it, so the caller must look at
// `error` before using them.
Options parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  error.clear();
  for (size_t i = 0; i < args.size() && error.empty(); ++i) {
    const std::string& a = args[i];
    std::string value;
    bool hasValue = false;
    std::string name = a;
    // Only an argument that starts with "--" is split at its first '='. "-h=x" stays whole and is
    // unknown, and "--new=1" is unknown too, because every switch branch requires !hasValue.
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    }
    // The value comes from "=" or else from the next argument, which is consumed by advancing i.
    // So "--scale --new" takes "--new" as the scale and then fails on it as a number.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--scale") {
      if (!takeValue()) break;
      double s = 0;
      // from_chars must use up the whole text, so "2x" fails. saneScale then admits 0.25 to 8:
      // "0.75" passes, "9" fails.
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
      if (ec != std::errc() || end != value.data() + value.size() || !saneScale(s))
        error = "--scale takes a number from 0.25 to 8 (1, 2, 3 or a fraction such as 0.75), not \"" + value + "\"";
      else
        o.scale = s;
    } else if (name == "--fullscreen" && !hasValue) {
      o.fullscreen = true;
    } else if (name == "--window" && !hasValue) {
      o.fullscreen = false;
    } else if (name == "--lang") {
      if (!takeValue()) break;
      if (shell::findLanguage(value))
        o.lang = value;
      else
        error = "--lang takes " + shell::languageCodes(" or ") + ", not \"" + value + "\"";
    } else if (name == "--speak" && !hasValue) {
      o.speak = true;
    } else if (name == "--no-speak" && !hasValue) {
      o.speak = false;
    } else if (name == "--new" && !hasValue) {
      o.newGame = true;
    } else if ((name == "--help" || name == "-h") && !hasValue) {
      o.help = true;
    } else if (name == "--version" && !hasValue) {
      o.version = true;
    } else {
      error = "unknown option \"" + a + "\"";
    }
  }
  return o;
}

std::string usage() {
  // Codes shorter than 8 characters are padded to the description column; with "cs|en" (5), that
  // is 3 spaces. Longer ones get a single space.
  const std::string codes = shell::languageCodes("|");
  return "usage: pomstalka [OPTION...]\n"
         "  --scale N      draw the windows N times larger: 1, 2, 3 or a fraction such as 0.75\n"
         "                 (remembered; without it the largest scale that fits the screen)\n"
         "  --fullscreen   start in fullscreen (remembered; F11 or Alt+Enter switches)\n"
         "  --window       start in a window (remembered)\n"
         "  --new          start a new game without offering to continue the last one\n"
         "  --speak        read the narration and the boxes aloud (remembered; S switches)\n"
         "  --no-speak     do not read aloud (remembered)\n"
         "  --lang " + codes + std::string(codes.size() < 8 ? 8 - codes.size() : 1, ' ') +
         "the language of the game's texts (remembered; without it the\n"
         "                 locale decides: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Czech by default)\n"
         "  --help         this text\n"
         "  --version      the game's version\n";
}

}  // namespace desktop

// pomstalka-script FILE: plays the game from its start without a display,
// following a walkthrough script (one command a line) and checking what the
// game shows. See the README for the commands. With --points it also prints
// each input as the pixel points it went to ("input click 116 436") and
// each shot ("shot FILE"), for replaying a walkthrough with real pointer
// events elsewhere and comparing there (the browser test).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/datadir.h"
#include "platform/sdl/render.h"
#include "app/desktop/files.h"
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/menu.h"
#include "shell/save.h"
#include "shell/session.h"
#include "app/desktop/file_storage.h"
#include "shell/storage.h"
#include "tools/args.h"
#include "tools/headless.h"
#include "tools/script.h"

namespace {

using plat::Control;
using plat::Cursor;

struct Failure {
  std::string message;
};

using tools::Token;

// A line of the script as its command and arguments; none for a blank line
// or a comment.
std::optional<tools::Command> parse(const std::string& line) {
  try {
    return tools::parseLine(line);
  } catch (const tools::ScriptError& e) {
    throw Failure{e.what()};
  }
}

const char* cursorName(Cursor c) {
  switch (c) {
    case Cursor::Walk: return "walk";
    case Cursor::Look: return "look";
    case Cursor::Take: return "take";
    case Cursor::Talk: return "talk";
    case Cursor::Point: return "point";
    case Cursor::Arrow: break;
  }
  return "arrow";
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

class Runner {
 public:
  Runner(std::vector<std::string> lines, bool points)
      : lines_(std::move(lines)), points_(points), storage_(desktop::dataHome()), session_(game_, storage_, nullptr) {
    // Boxes stay open until the script answers them (`ok`, `answer`).
    ui_.answerAtOnce = nullptr;
    // The menu's languages, as in the game (the choice not remembered here).
    for (const shell::Language& lang : shell::languages()) session_.languages.push_back(lang.code);
    session_.chooseLanguage = [](const std::string& code) { shell::useLanguage(code, plat::dataDir()); };
  }

  int run() {
    try {
      ui_.dispatch([&] { session_.start(false); });
      while (pc_ < lines_.size()) step();
    } catch (const Failure& f) {
      std::printf("line %zu: %s\n", lineNo_, f.message.c_str());
      std::printf("%d passed, 1 failed\n", passed_);
      return 1;
    }
    std::printf("%d passed, 0 failed\n", passed_);
    return 0;
  }

 private:
  // A line's input as the front end gives it, a step after another. A step
  // that opens a box leaves the others waiting until the script has
  // answered it (`ok`, `answer`), and the boxes its answer opened: as the
  // game's own handler goes on after its box, and as the lines in between
  // run with the box open (input then reaches nothing, ticks do not tick).
  using Steps = std::vector<std::function<void()>>;
  void inOrder(const std::shared_ptr<Steps>& steps, size_t from = 0) {
    for (size_t k = from; k < steps->size(); ++k) {
      const size_t open = ui_.boxesOpen();
      (*steps)[k]();
      if (ui_.boxesOpen() > open) {
        waiting_.push_back({open, [this, steps, k] { inOrder(steps, k + 1); }});
        return;
      }
    }
  }
  void inOrder(Steps steps) { inOrder(std::make_shared<Steps>(std::move(steps))); }

  // `ok` (the first button) or `answer "LABEL"`: the box on top answered,
  // then what waited for it goes on.
  void answer(const tools::Command& line) {
    const plat::Box* box = ui_.box();
    int k = 0;
    if (line.verb == "answer") {
      const auto& buttons = box->buttons;
      auto it = std::find(buttons.begin(), buttons.end(), line.args[0].text);
      if (it == buttons.end()) throw Failure{"the box has no button " + quote(line.args[0].text)};
      k = static_cast<int>(it - buttons.begin());
      input("answer " + std::to_string(k));
    } else {
      input("ok 0");
    }
    ui_.answer(k);
    while (!waiting_.empty() && ui_.boxesOpen() <= waiting_.back().open) {
      std::function<void()> rest = std::move(waiting_.back().rest);
      waiting_.pop_back();
      rest();
    }
  }

  plat::Form& form() { return game_.current(); }

  Control& control(const Token& t) {
    if (Control* c = form().find(t.text)) return *c;
    throw Failure{"no control named " + quote(t.text) + " on " + form().name};
  }

  std::pair<int, int> pointOf(Control& c) {
    if (auto at = h_.pointOf(c)) return *at;
    throw Failure{c.name + " is not the topmost visible control anywhere"};
  }

  // A whole number from lo to hi, or a failure naming what it is for.
  static int number(const Token& t, int lo, int hi, const char* what) {
    std::optional<int> v = t.quoted ? std::nullopt : tools::wholeNumber(t.text, lo, hi);
    if (!v)
      throw Failure{"malformed line: " + std::string(what) + " must be a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi) + ", not " + quote(t.text)};
    return *v;
  }

  // NAME or X Y at toks[i]; advances i. Points off the window are allowed
  // (a release outside it), but not absurdly far off.
  std::pair<int, int> where(const std::vector<Token>& toks, size_t& i) {
    tools::Place p;
    try {
      p = tools::placeAt(toks, i);
    } catch (const tools::ScriptError& e) {
      throw Failure{e.what()};
    }
    if (p.point) return *p.point;
    // An item of the menu open over the window.
    if (plat::Layer* l = ui_.layer(); l && &l->form() == &form())
      if (auto at = l->pointOf(p.name)) return *at;
    return pointOf(control(Token{p.name, false}));
  }


  // With --points: an input as it was given, in pixels.
  void input(const std::string& what) {
    if (points_) std::printf("input %s\n", what.c_str());
  }
  static std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

  void afterInput() {
    hovering_ = false;
    ui_.tick();
  }

  void check(bool ok, const std::string& expected, const std::string& actual) {
    if (!ok) throw Failure{"expected " + expected + ", got " + actual};
    ++passed_;
  }

  void step() {
    lineNo_ = ++pc_;
    auto line = parse(lines_[pc_ - 1]);
    if (!line) return;
    const std::string& cmd = line->verb;
    const std::vector<Token>& toks = line->args;
    size_t i = 0;
    auto done = [&] {
      if (i != toks.size()) throw Failure{"malformed line: unexpected " + quote(toks[i].text)};
    };
    if (cmd == "click" || cmd == "dblclick") {
      auto [x, y] = where(toks, i);
      done();
      input(cmd + at(x, y));
      plat::Form& f = form();
      const bool inside = f.pxInForm().contains(x, y);
      Steps steps = {[this, &f, x, y] { ui_.mouseDown(f, x, y, 1); },
                     [this, &f, x, y, inside] { ui_.mouseUp(f, x, y, inside); }};
      // A double click: a click, then a second press that only a
      // double-click handler takes.
      if (cmd == "dblclick") {
        steps.push_back([this, &f, x, y] { ui_.mouseDown(f, x, y, 2); });
        steps.push_back([this, &f, x, y, inside] { ui_.mouseUp(f, x, y, inside); });
      }
      steps.push_back([this] { afterInput(); });
      inOrder(std::move(steps));
    } else if (cmd == "drag") {
      auto [x1, y1] = where(toks, i);
      auto [x2, y2] = where(toks, i);
      done();
      input(cmd + at(x1, y1) + at(x2, y2));
      plat::Form& f = form();
      const bool inside = f.pxInForm().contains(x2, y2);
      inOrder({[this, &f, x1, y1] { ui_.mouseDown(f, x1, y1, 1); },
               [this, &f, x2, y2] { ui_.mouseMove(f, x2, y2); },
               [this, &f, x2, y2, inside] { ui_.mouseUp(f, x2, y2, inside); }, [this] { afterInput(); }});
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
      // The parts of a drag, one at a time.
      auto [x, y] = where(toks, i);
      done();
      input(cmd + at(x, y));
      plat::Form& f = form();
      if (cmd == "press") inOrder({[this, &f, x, y] { ui_.mouseDown(f, x, y, 1); }});
      if (cmd == "move") ui_.mouseMove(f, x, y);
      if (cmd == "release") {
        const bool inside = f.pxInForm().contains(x, y);
        inOrder({[this, &f, x, y, inside] { ui_.mouseUp(f, x, y, inside); }, [this] { afterInput(); }});
      }
    } else if (cmd == "rclick") {
      // The right button does one thing: it cancels a drag in progress.
      done();
      input(cmd);
      ui_.cancelDrag();
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      // A key pressed and let go, or held down, or let go.
      if (i >= toks.size()) throw Failure{"malformed line: " + cmd + " needs a name"};
      std::string name = toks[i++].text;
      plat::Key key = plat::keyNamed(name);
      if (key == plat::Key::None) throw Failure{"no key named " + quote(name)};
      done();
      input(cmd + " " + name);
      Steps steps;
      if (cmd != "keyup") steps.push_back([this, key] { ui_.keyDown(key); });
      if (cmd != "keydown") steps.push_back([this, key] { ui_.keyUp(key); });
      steps.push_back([this] { afterInput(); });
      inOrder(std::move(steps));
    } else if (cmd == "hover") {
      auto [x, y] = where(toks, i);
      done();
      input(cmd + at(x, y));
      plat::Form& f = form();
      inOrder({[this, &f, x, y] { ui_.mouseMove(f, x, y); }, [this] { ui_.tick(); }, [this] { hovering_ = true; }});
    } else if (cmd == "tick") {
      // The timer ticks ten times a second: the cap is more than two hours
      // of play, and a script asking for more is broken.
      int n = i < toks.size() ? number(toks[i++], 1, 100000, "the count of ticks") : 1;
      done();
      input(cmd + " " + std::to_string(n));
      inOrder(Steps(static_cast<size_t>(n), [this] { ui_.tick(); }));
    } else if (cmd == "save" || cmd == "load") {
      if (i >= toks.size()) throw Failure{"malformed line: " + cmd + " needs a file"};
      std::string file = toks[i++].text;
      done();
      if (cmd == "save") {
        writeFile(file, h_.state());
      } else {
        // A file that is missing or not readable is the game's to report.
        std::optional<std::string> text = desktop::readSmallFile(file, 1 << 20);
        inOrder({[this, text] { ui_.dispatch([&] { session_.load(text); }); }, [this] { afterInput(); }});
      }
    } else if (cmd == "ok" || cmd == "answer") {
      bool wellFormed = cmd == "ok" ? toks.empty() : toks.size() == 1 && toks[0].quoted;
      if (!ui_.box() || !wellFormed) throw Failure{cmd + ": no message box is open"};
      answer(*line);
    } else if (cmd == "shot") {
      if (i >= toks.size()) throw Failure{"malformed line: shot needs a file"};
      std::string file = toks[i++].text;
      bool outlines = i < toks.size() && toks[i].text == "outlines" && ++i;
      bool hotspots = !outlines && i < toks.size() && toks[i].text == "hotspots" && ++i;
      done();
      if (points_) std::printf("shot %s\n", file.c_str());  // the moment a replay compares
      shot(file, outlines, hotspots);
    } else if (cmd == "expect") {
      expect(toks);
    } else {
      throw Failure{"malformed line: unknown command " + quote(cmd)};
    }
  }

  // Scripts come from others: a shot or a save goes only to the file named,
  // never through a symbolic link at that name, and replaces nothing but a
  // regular file. One not written completely (a full disk) fails the script,
  // and a file it created is then removed.
  static int openForWriting(const std::string& file, bool& created) {
    std::string problem;
    int fd = desktop::openToReplace(file, created, problem);
    if (fd < 0) throw Failure{"cannot write " + file + ": " + problem};
    return fd;
  }

  static void writeFile(const std::string& file, const std::string& content) {
    bool created;
    int fd = openForWriting(file, created);
    bool ok = ftruncate(fd, 0) == 0;
    for (size_t at = 0; ok && at < content.size();) {
      ssize_t n = ::write(fd, content.data() + at, content.size() - at);
      ok = n > 0;
      if (ok) at += static_cast<size_t>(n);
    }
    ok = close(fd) == 0 && ok;
    if (ok) return;
    if (created) unlink(file.c_str());
    throw Failure{"cannot write " + file + " completely"};
  }

  static std::string readFile(const std::string& file) {
    std::optional<std::string> text = desktop::readSmallFile(file, 1 << 20);
    if (!text) throw Failure{"cannot read " + file + " (not a readable regular file of at most 1 MiB)"};
    return *text;
  }

  void shot(const std::string& file, bool outlines, bool hotspots = false) {
    bool created;
    int fd = openForWriting(file, created);
    if (!assets_) assets_ = std::make_unique<plat::sdl::Assets>(plat::dataDir());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    plat::Overlay o = plat::overlayFor(ui_, form(), hovering_);
    o.outlines = outlines;
    o.hotspots = o.hotspots || (hotspots && !o.layer);
    plat::sdl::render(s, form(), *assets_, o);
    FILE* out = ftruncate(fd, 0) == 0 ? fdopen(fd, "wb") : nullptr;
    SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0 && !ferror(out);
    if (rw) ok = SDL_RWclose(rw) == 0 && ok;  // the last bytes go out here
    else if (out) fclose(out);
    else close(fd);
    SDL_FreeSurface(s);
    if (ok) return;
    if (created) unlink(file.c_str());
    throw Failure{"cannot write " + file + " completely"};
  }

  std::string windowShown() {
    if (ui_.ended()) return "none";
    if (game_.window.visible()) return "game";
    if (game_.intro.visible()) return "intro";
    return "none";
  }

  // toks: the arguments of `expect`, what is expected first.
  void expect(const std::vector<Token>& toks) {
    if (toks.empty()) throw Failure{"malformed line: expect what?"};
    const std::string& what = toks[0].text;
    auto arg = [&](size_t k) -> const Token& {
      if (k >= toks.size()) throw Failure{"malformed line: missing argument"};
      return toks[k];
    };
    auto str = [&](size_t k) -> const std::string& {
      const Token& t = arg(k);
      if (!t.quoted) throw Failure{"malformed line: expected a quoted string"};
      return t.text;
    };
    auto argc = [&](size_t n) {
      if (toks.size() != n) throw Failure{"malformed line: wrong number of arguments"};
    };
    if (what == "narration" || what == "narration-starts") {
      argc(2);
      const std::string& want = str(1);
      const std::string& said = form()["text"].caption();
      bool ok = what == "narration" ? said == want : said.rfind(want, 0) == 0;
      // In another language the narration is checked as the player reads
      // it: the translation, through the catalogue, of the Czech one the
      // script names (or of the one it begins).
      std::string shown = plat::tr(said);
      if (plat::catalogue() && !said.empty() && !plat::catalogue()->find(said))
        throw Failure{"no translation of the narration " + quote(said)};
      check(ok, "narration " + quote(what == "narration" ? plat::tr(want) : want + "..."), quote(shown));
    } else if (what == "money") {
      argc(2);
      std::string got = game_.window["money"].caption();
      check(got == str(1), "money " + quote(str(1)), quote(got));
    } else if (what == "var") {
      argc(3);
      auto got = game_.var(arg(1).text);
      if (!got) throw Failure{"no game variable " + quote(arg(1).text)};
      check(*got == arg(2).text, arg(1).text + " = " + arg(2).text, *got);
    } else if (what == "caption") {
      argc(3);
      std::string got = plat::tr(control(arg(1)).caption());
      check(got == plat::tr(str(2)), "caption " + quote(plat::tr(str(2))), quote(got));
    } else if (what == "visible" || what == "hidden" || what == "shown") {
      if (toks.size() < 2) throw Failure{"malformed line: no control named"};
      for (size_t k = 1; k < toks.size(); ++k) {
        Control& c = control(toks[k]);
        bool got = what == "shown" ? c.shown() : c.visible();
        bool want = what != "hidden";
        check(got == want, toks[k].text + " " + what, got ? toks[k].text + " visible" : toks[k].text + " hidden");
      }
    } else if (what == "scene") {
      argc(2);
      std::vector<std::string> on;
      for (Control* s : game_.scenes())
        if (s->visible()) on.push_back(s->name);
      std::string got = on.empty() ? "none" : on[0];
      for (size_t k = 1; k < on.size(); ++k) got += " and " + on[k];
      check(on.size() <= 1 && got == arg(1).text, "scene " + arg(1).text, "scene " + got);
    } else if (what == "window") {
      argc(2);
      std::string got = windowShown();
      check(got == arg(1).text, "window " + arg(1).text, "window " + got);
    } else if (what == "box") {
      argc(2);
      const plat::Box* box = ui_.box();
      check(box && box->text.rfind(str(1), 0) == 0, "box " + quote(str(1)), box ? "box " + quote(box->text) : "no box");
    } else if (what == "nobox") {
      argc(1);
      const plat::Box* box = ui_.box();
      check(!box, "no box", box ? "box " + quote(box->text) : "no box");
    } else if (what == "speech" || what == "nospeech") {
      // The last text handed to be read aloud since the previous check.
      std::vector<std::string> spoken = std::move(h_.spoken);
      h_.spoken.clear();
      std::string got = spoken.empty() ? "nothing read" : "read " + quote(spoken.back());
      if (what == "speech") {
        argc(2);
        check(!spoken.empty() && spoken.back() == plat::tr(str(1)), "read " + quote(plat::tr(str(1))), got);
      } else {
        argc(1);
        check(spoken.empty(), "nothing read", got);
      }
    } else if (what == "hotspots") {
      argc(2);
      bool want = arg(1).text == "shown";
      check(ui_.hotspots() == want, "hotspots " + arg(1).text, ui_.hotspots() ? "hotspots shown" : "hotspots hidden");
    } else if (what == "sound" || what == "nosound") {
      std::vector<std::string> played = std::move(h_.sounds);
      h_.sounds.clear();
      std::string got = played.empty() ? "no sound" : "sound " + quote(played.back());
      if (what == "sound") {
        argc(2);
        check(!played.empty() && played.back() == str(1), "sound " + quote(str(1)), got);
      } else {
        argc(1);
        check(played.empty(), "no sound", got);
      }
    } else if (what == "tooltip") {
      size_t k = 1;
      std::string got;
      std::string whereText;
      if (arg(1).isNumber()) {
        auto [x, y] = where(toks, k);
        got = ui_.tooltipAt(form(), x, y);
        whereText = "at " + std::to_string(x) + "," + std::to_string(y);
      } else {
        Control& c = control(arg(1));
        got = c.tooltip();
        whereText = "of " + c.name;
        k = 2;
      }
      argc(k + 1);
      const Token& want = arg(k);
      got = plat::tr(got);
      std::string gotText = got.empty() ? "none" : quote(got);
      if (!want.quoted && want.text == "none")
        check(got.empty(), "no tooltip " + whereText, gotText);
      else
        check(want.quoted && got == plat::tr(want.text), "tooltip " + quote(plat::tr(want.text)) + " " + whereText,
              gotText);
    } else if (what == "cursor") {
      size_t k = 1;
      auto [x, y] = where(toks, k);
      argc(k + 1);
      std::string got = cursorName(ui_.cursorAt(form(), x, y));
      check(got == arg(k).text, "cursor " + arg(k).text, "cursor " + got);
    } else if (what == "saved") {
      // The game as it stands is the one saved in the file (when aside).
      argc(2);
      auto strip = [](const std::string& text) {
        std::string out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
          if (l.rfind("saved ", 0) != 0) out += l + "\n";
        return out;
      };
      std::string want = strip(readFile(arg(1).text)), got = strip(h_.state());
      if (want != got) {
        std::istringstream a(want), b(got);
        std::string la, lb;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) {
        }
        check(false, "the game saved in " + arg(1).text + " (" + la + ")", lb);
      }
      check(true, "", "");
    } else if (what == "menu") {
      argc(2);
      std::string got = session_.menu().page();
      check(got == arg(1).text, "menu " + arg(1).text, "menu " + got);
    } else if (what == "language") {
      argc(2);
      check(shell::currentLanguage() == arg(1).text, "language " + arg(1).text, "language " + shell::currentLanguage());
    } else if (what == "menu-status") {
      argc(2);
      std::string got = session_.menu().status();
      check(got == str(1), "menu status " + quote(str(1)), quote(got));
    } else if (what == "ending") {
      // The ending the game is over with, by its id; none while it goes on.
      argc(2);
      const shell::Ending* e = game_.ending();
      std::string got = e ? e->id : "none";
      check(got == arg(1).text, "ending " + arg(1).text, "ending " + got);
    } else if (what == "endings-found") {
      // How many endings the record in the storage holds, this game's
      // included.
      argc(2);
      int want = number(arg(1), 0, 1000, "the count of endings");
      int got = static_cast<int>(session_.endingsFound().size());
      check(got == want, "endings found " + std::to_string(want), "endings found " + std::to_string(got));
    } else if (what == "ended" || what == "running") {
      argc(1);
      bool want = what == "ended";
      check(ui_.ended() == want, what, ui_.ended() ? "ended" : "running");
    } else {
      throw Failure{"malformed line: unknown expectation " + quote(what)};
    }
  }

  std::vector<std::string> lines_;
  bool points_;
  size_t pc_ = 0;
  size_t lineNo_ = 0;
  // What is left of lines whose input opened a box, the latest last: each
  // goes on once the boxes open fall back to `open`.
  struct Waiting {
    size_t open;
    std::function<void()> rest;
  };
  std::vector<Waiting> waiting_;
  int passed_ = 0;
  bool hovering_ = false;
  tools::Headless h_;  // the game, with the sounds and texts read aloud it gave
  plat::Ui& ui_ = h_.ui;
  shell::Game& game_ = h_.g;
  std::unique_ptr<plat::sdl::Assets> assets_;
  desktop::FileStorage storage_;
  shell::Session session_;
};

}  // namespace

int main(int argc, char** argv) {
  tools::writesFailPastTheSizeLimit();
  const char* usage = "usage: pomstalka-script [--points] [--lang cs|en] FILE\n";
  bool points = false;
  std::optional<std::string> lang;
  int at = 1;
  for (; at < argc - 1; ++at) {
    if (std::strcmp(argv[at], "--points") == 0 && !points) {
      points = true;
    } else if (std::strcmp(argv[at], "--lang") == 0 && !lang && at + 1 < argc - 1 &&
               shell::findLanguage(argv[at + 1])) {
      lang = argv[++at];
    } else {
      break;
    }
  }
  if (at != argc - 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  const char* file = argv[at];
  // The language as the game picks it: the option, else the locale.
  std::string language = lang ? *lang : shell::languageFromEnvironment();
  if (!shell::useLanguage(language, plat::dataDir())) {
    std::fprintf(stderr, "pomstalka-script: no catalogue for \"%s\" in %s\n", language.c_str(),
                 plat::dataDir().c_str());
    return 2;
  }
  std::error_code error;
  std::ifstream in;
  // Only a regular file: a directory reads as empty, a pipe may never end.
  if (std::filesystem::is_regular_file(file, error)) in.open(file);
  if (!in.is_open()) {
    std::fprintf(stderr, "pomstalka-script: cannot read %s (not a readable regular file)\n", file);
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  TTF_Init();
  int rc = Runner(std::move(lines), points).run();
  TTF_Quit();
  if (!tools::outputWritten("pomstalka-script")) return 1;
  return rc;
}

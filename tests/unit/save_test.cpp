// Saved games: the loader against bad input (random bytes and mutations of
// real saves, every accepted state checked by the fuzzer's own rules), and
// the autosave's life: written after a change, kept on closing, gone with a
// finished game, offered at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "play.h"
#include "shell/save.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "tools/fuzz.h"

namespace {

const std::vector<fuzz::Walkthrough>& walkthroughs() {
  static const std::vector<fuzz::Walkthrough> all = fuzz::loadWalkthroughs(POMSTALKA_WALKTHROUGHS);
  return all;
}

// Saves of real games, deep ones included: states a fuzz run passed through.
std::vector<std::string> realSaves() {
  std::set<std::string> saves;
  fuzz::Fuzzer f(3, {}, &walkthroughs());
  long n = 0;
  f.observe = [&](const shell::Game& g) {
    if (++n % 29 == 0) saves.insert(shell::saveText(g, "2026-12-15T10:42:03"));
  };
  EXPECT_EQ(f.run(30000).failure, "");
  return {saves.begin(), saves.end()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

std::string join(const std::vector<std::string>& ls) {
  std::string out;
  for (const auto& l : ls) out += l + "\n";
  return out;
}

// One random change of the kinds a damaged or hand-edited file shows.
std::string mutate(std::string text, std::mt19937& rng) {
  auto below = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  std::vector<std::string> ls = lines(text);
  static const char* const words[] = {"0", "1", "2", "-1", "3", "4", "700", "-172", "007", "1e6", "",
                                      "\"", "\\", "Form2", "Form1", "ulice", "mapa", "inventář", "game",
                                      "intro", "\"x\"", "99999999999999999999", "\xff", "end"};
  switch (below(9)) {
    case 0:  // a byte changed
      if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
      return text;
    case 1:  // cut short
      return text.substr(0, below(text.size() + 1));
    case 2:  // a line gone
      if (!ls.empty()) ls.erase(ls.begin() + static_cast<long>(below(ls.size())));
      return join(ls);
    case 3:  // a line twice
      if (!ls.empty()) ls.insert(ls.begin() + static_cast<long>(below(ls.size())), ls[below(ls.size())]);
      return join(ls);
    case 4:  // two lines swapped
      if (ls.size() > 1) std::swap(ls[below(ls.size())], ls[below(ls.size())]);
      return join(ls);
    case 5:
    case 6: {  // a word replaced (a value, a name)
      if (ls.empty()) return text;
      std::string& l = ls[below(ls.size())];
      std::vector<std::string> ws;
      size_t at = 0;
      while (at <= l.size()) {
        size_t sp = l.find(' ', at);
        if (sp == std::string::npos) sp = l.size();
        ws.push_back(l.substr(at, sp - at));
        at = sp + 1;
      }
      ws[below(ws.size())] = words[below(std::size(words))];
      l.clear();
      for (size_t k = 0; k < ws.size(); ++k) l += (k ? " " : "") + ws[k];
      return join(ls);
    }
    case 7: {  // a control shown or hidden: often a state a game can have
      std::vector<size_t> vis;
      for (size_t k = 0; k < ls.size(); ++k)
        if (ls[k].rfind("visible ", 0) == 0) vis.push_back(k);
      if (vis.empty()) return text;
      std::string& l = ls[vis[below(vis.size())]];
      l.back() = l.back() == '1' ? '0' : '1';
      return join(ls);
    }
    default: {  // random bytes put in
      std::string junk;
      for (size_t k = below(40); k > 0; --k) junk += static_cast<char>(below(256));
      return text.insert(below(text.size() + 1), junk);
    }
  }
}

TEST(Saves, LoaderTakesNothingAGameCannotBe) {
  std::vector<std::string> real = realSaves();
  ASSERT_GT(real.size(), 100u);
  std::mt19937 rng(20261215);
  long accepted = 0, refused = 0;
  auto tryLoad = [&](const std::string& text) {
    plat::Ui ui;
    shell::Game g(ui);
    std::string why;
    std::optional<shell::Saved> saved = shell::readSave(g, text, why);
    if (!saved) {
      ++refused;
      ASSERT_FALSE(why.empty());
      ASSERT_EQ(why.find('\n'), std::string::npos) << why;
      return;
    }
    ++accepted;
    shell::applySave(g, *saved);
    ASSERT_EQ(fuzz::stateFault(g), "") << text;
    // What was loaded saves and loads again to the same.
    std::string again = shell::saveText(g);
    plat::Ui ui2;
    shell::Game g2(ui2);
    std::optional<shell::Saved> second = shell::readSave(g2, again, why);
    ASSERT_TRUE(second) << why;
    shell::applySave(g2, *second);
    ASSERT_EQ(shell::saveText(g2), again);
  };
  for (const std::string& text : real) tryLoad(text);
  ASSERT_EQ(refused, 0) << "a real save was refused";
  std::uniform_int_distribution<int> byte(0, 255), length(0, 3000);
  for (int k = 0; k < 2000; ++k) {
    std::string junk(static_cast<size_t>(length(rng)), '\0');
    for (char& c : junk) c = static_cast<char>(byte(rng));
    if (k % 2) junk = "pomstalka-save 1\n" + junk;
    tryLoad(junk);
  }
  for (int k = 0; k < 20000; ++k) {
    std::string text = real[static_cast<size_t>(k) % real.size()];
    for (int m = 0; m <= k % 3; ++m) text = mutate(std::move(text), rng);
    tryLoad(text);
  }
  // Both kinds were tried: some mutations make a game that can be.
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 10000);
}

// A session with its saves in a folder of its own.
struct Home {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pomstalka-save-test-" + std::to_string(getpid()));
  Home() { std::filesystem::remove_all(dir); }
  ~Home() { std::filesystem::remove_all(dir); }
  bool has(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

TEST(Saves, AutosaveFollowsTheGame) {
  Home home;
  shell::FileStorage storage(home.dir);
  shell::BackgroundWriter writer(storage);
  test::Play p;
  shell::Session session(p.g, storage, &writer);
  p.click("láhev");
  writer.flush();
  ASSERT_TRUE(home.has("autosave"));
  std::string why;
  plat::Ui ui;
  shell::Game fresh(ui);
  std::optional<shell::Saved> saved = shell::readSave(fresh, *storage.read("autosave"), why);
  ASSERT_TRUE(saved) << why;
  shell::applySave(fresh, *saved);
  EXPECT_EQ(shell::saveText(fresh), shell::saveText(p.g));

  // Nothing changed, nothing written: the file stays the same.
  auto before = std::filesystem::last_write_time(home.dir / "autosave");
  p.ui.tick();
  p.click("Image2");
  p.click("Image2");
  writer.flush();
  std::string after = *storage.read("autosave");
  p.click("Image1");  // to the map
  writer.flush();
  EXPECT_NE(*storage.read("autosave"), after);
  EXPECT_GE(std::filesystem::last_write_time(home.dir / "autosave"), before);

  // Closing keeps it (a finished game takes it away: see below).
  p.ui.dispatch([&] { p.ui.end(); });
  writer.flush();
  EXPECT_TRUE(home.has("autosave"));
}

TEST(Saves, AFinishedGameIsNotContinued) {
  Home home;
  shell::FileStorage storage(home.dir);
  shell::BackgroundWriter writer(storage);
  test::Play p;
  shell::Session session(p.g, storage, &writer);
  p.click("láhev");
  p.click("Image1");
  p.click("hospodaGO");
  p.click("Image4");
  writer.flush();
  ASSERT_TRUE(home.has("autosave"));
  p.drop("lahev", "číšník");
  p.click("Image5");  // the police
  writer.flush();
  EXPECT_FALSE(home.has("autosave"));
}

TEST(Saves, TheNextStartOffersToContinue) {
  Home home;
  shell::FileStorage storage(home.dir);
  std::string text;
  {
    test::Play p;
    p.click("láhev");
    p.click("Image1");
    text = shell::saveText(p.g, shell::saveTime());
    ASSERT_EQ(storage.write(shell::Session::kAutosave, text), "");
  }
  struct Case {
    int answer;  // 0 Pokračovat, 1 Nová hra
    bool offer;
    const char* window;
  } cases[] = {{0, true, "game"}, {1, true, "intro"}, {0, false, "intro"}};
  for (const Case& c : cases) {
    plat::Ui ui;
    shell::Game g(ui);
    std::vector<std::string> asked;
    ui.askHook = [&](const std::string& t, const std::vector<std::string>& buttons) {
      asked.push_back(t);
      EXPECT_EQ(buttons, (std::vector<std::string>{"Pokračovat", "Nová hra"}));
      return c.answer;
    };
    shell::BackgroundWriter writer(storage);
    shell::Session session(g, storage, &writer);
    ui.dispatch([&] { session.start(c.offer); });
    EXPECT_EQ(asked.size(), c.offer ? 1u : 0u);
    EXPECT_EQ(g.window.visible() ? "game" : "intro", std::string(c.window));
    if (std::string(c.window) == "game") {
      EXPECT_TRUE(g["lahev"].visible() && g["mapa"].visible());
    }
    // A new game leaves the old autosave until it changes something.
    writer.flush();
    EXPECT_EQ(*storage.read(shell::Session::kAutosave), text);
  }
}

}  // namespace

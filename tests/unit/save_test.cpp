// Saved games: the loader against bad input (random bytes and mutations of
// real saves, every accepted state checked by the fuzzer's own rules), and
// the autosave's life: written after a change, kept on closing, gone with a
// finished game, offered at the next start.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "app/desktop/file_storage.h"
#include "app/desktop/files.h"
#include "play.h"
#include "shell/save.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "tools/fuzz.h"
#include "tools/headless.h"

namespace {

const std::vector<fuzz::Walkthrough>& walkthroughs() {
  static const std::vector<fuzz::Walkthrough> all = fuzz::loadWalkthroughs(POMSTALKA_WALKTHROUGHS);
  return all;
}

// Saves of real games, deep ones included: states a fuzz run passed through,
// and the saves of every released version as it wrote them.
std::vector<std::string> realSaves() {
  std::set<std::string> saves;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(POMSTALKA_GOLDEN_SAVES))
    if (entry.path().extension() == ".sav") {
      std::ifstream in(entry.path(), std::ios::binary);
      saves.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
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
    tools::Headless h;
    shell::Game& g = h.g;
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
    ASSERT_EQ(fuzz::groupFault(g), "") << text;
    // What was loaded saves and loads again to the same.
    std::string again = shell::saveText(g);
    tools::Headless h2;
    shell::Game& g2 = h2.g;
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

// A folder of its own for saved games, gone afterwards.
struct Home {
  explicit Home(const std::string& name = "home")
      : dir(std::filesystem::temp_directory_path() /
            ("pomstalka-save-test-" + std::to_string(getpid()) + "-" + name)) {
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  ~Home() { std::filesystem::remove_all(dir); }
  bool has(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// Files in a folder, with the writes that reach them counted.
class CountedFiles : public shell::Storage {
 public:
  explicit CountedFiles(const std::filesystem::path& dir) : files_(dir) {}
  std::optional<std::string> read(const std::string& name) override { return files_.read(name); }
  std::string write(const std::string& name, const std::string& content) override {
    ++writes;
    return files_.write(name, content);
  }
  void remove(const std::string& name) override { files_.remove(name); }
  std::string rename(const std::string& from, const std::string& to) override { return files_.rename(from, to); }
  std::atomic<int> writes = 0;

 private:
  desktop::FileStorage files_;
};

// A game under way (the intro skipped) with its session, autosaving to files
// in a folder of its own on the writer's thread.
struct Running {
  Home home;
  CountedFiles storage{home.dir};
  desktop::BackgroundWriter writer{storage};
  test::Play p;
  shell::Session session{p.g, storage, &writer};
  // The writes that reached the files so far, once the writer is done.
  int writes() {
    writer.flush();
    return storage.writes;
  }
};

TEST(Saves, AutosaveFollowsTheGame) {
  Running r;
  r.p.click("láhev");
  ASSERT_EQ(r.writes(), 1);
  std::string why;
  tools::Headless h;
  shell::Game& fresh = h.g;
  std::optional<shell::Saved> saved = shell::readSave(fresh, *r.storage.read("autosave"), why);
  ASSERT_TRUE(saved) << why;
  shell::applySave(fresh, *saved);
  EXPECT_EQ(shell::saveText(fresh), shell::saveText(r.p.g));

  // Nothing changed, nothing written; each change written once.
  for (int k = 0; k < 5; ++k) r.p.ui.tick();
  EXPECT_EQ(r.writes(), 1) << "ticks that changed nothing";
  r.p.click("Image2");  // a narration
  EXPECT_EQ(r.writes(), 2);
  r.p.click("Image2");  // the same narration again
  EXPECT_EQ(r.writes(), 2) << "a click that changed nothing";
  std::string before = *r.storage.read("autosave");
  r.p.click("Image1");  // to the map
  EXPECT_EQ(r.writes(), 3);
  EXPECT_NE(*r.storage.read("autosave"), before);

  // Closing keeps it (a finished game takes it away: see below).
  r.p.ui.dispatch([&] { r.p.ui.end(); });
  EXPECT_EQ(r.writes(), 3);
  EXPECT_TRUE(r.home.has("autosave"));
}

TEST(Saves, AFinishedGameIsNotContinued) {
  Running r;
  r.p.click("láhev");
  r.p.click("Image1");
  r.p.click("hospodaGO");
  r.p.click("Image4");
  r.writer.flush();
  ASSERT_TRUE(r.home.has("autosave"));
  r.p.drop("lahev", "číšník");
  r.p.click("Image5");  // the police
  r.writer.flush();
  EXPECT_FALSE(r.home.has("autosave"));
}

TEST(Saves, TheNextStartOffersToContinue) {
  Home home;
  desktop::FileStorage storage(home.dir);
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
    tools::Headless h;
    plat::Ui& ui = h.ui;
    shell::Game& g = h.g;
    ui.answerAtOnce = nullptr;
    desktop::BackgroundWriter writer(storage);
    shell::Session session(g, storage, &writer);
    ui.dispatch([&] { session.start(c.offer); });
    // The offer comes first, alone; the game shows once it is answered.
    if (c.offer) {
      ASSERT_TRUE(ui.box());
      EXPECT_EQ(ui.box()->buttons, (std::vector<std::string>{"Pokračovat", "Nová hra"}));
      EXPECT_FALSE(g.intro.visible() || g.window.visible());
      ui.answer(c.answer);
    }
    EXPECT_FALSE(ui.box());
    EXPECT_EQ(g.window.visible() ? "game" : "intro", std::string(c.window));
    if (std::string(c.window) == "game") {
      EXPECT_TRUE(g["lahev"].visible() && g["mapa"].visible());
    }
    // A new game leaves the old autosave until it changes something.
    writer.flush();
    EXPECT_EQ(*storage.read(shell::Session::kAutosave), text);
  }
}

// Saved games in memory, every call noted ("write autosave.loading").
struct MemoryStorage : shell::Storage {
  std::optional<std::string> read(const std::string& name) override {
    calls.push_back("read " + name);
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  std::string write(const std::string& name, const std::string& content) override {
    calls.push_back("write " + name);
    files[name] = content;
    return "";
  }
  void remove(const std::string& name) override {
    calls.push_back("remove " + name);
    files.erase(name);
  }
  std::string rename(const std::string& from, const std::string& to) override {
    calls.push_back("rename " + from + " " + to);
    return Storage::rename(from, to);  // as in the browser's storage
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> calls;
};

// A start that died while loading the autosave left its mark: the next start
// does not load that autosave again but puts it aside, says so, and starts
// anew; a start that loads leaves no mark behind.
TEST(Saves, AStartThatDiedLoadingIsNotRepeated) {
  std::string good;
  {
    test::Play p;
    p.click("láhev");
    good = shell::saveText(p.g, shell::saveTime());
  }
  const std::string putAside =
      "Hra minule spadla při nahrávání rozehrané hry, proto jsem ji odložil stranou (autosave.crashed) a začíná "
      "nová hra.";
  struct Case {
    const char* name;
    bool mark;            // autosave.loading left by the start before
    const char* autosave;  // "good", "bad" (refused) or none
    bool crashedBefore;    // one put aside before
    bool offer;            // false: --new
    bool writer;           // false: the script runner
    // Then:
    const char* window;
    const char* box;  // "put aside", "refused" or none
    const char* calls;  // the storage's calls, joined by "; "
  } cases[] = {
      {"the mark: the autosave put aside", true, "good", false, true, true, "intro", "put aside",
       "read autosave.loading; read autosave; rename autosave autosave.crashed; read autosave; "
       "write autosave.crashed; remove autosave; remove autosave.loading"},
      {"the mark: one put aside before replaced", true, "good", true, true, true, "intro", "put aside", nullptr},
      {"the mark with --new: the autosave put aside all the same", true, "good", false, false, true, "intro",
       "put aside", nullptr},
      {"the mark but no autosave: the mark goes", true, nullptr, false, true, true, "intro", nullptr,
       "read autosave.loading; read autosave; remove autosave.loading"},
      {"no mark: loaded, marked while it is read and while it is put in", false, "good", false, true, true, "game",
       nullptr,
       "read autosave.loading; read autosave; write autosave.loading; remove autosave.loading; "
       "write autosave.loading; remove autosave.loading"},
      {"no mark, a refused autosave: the mark goes", false, "bad", false, true, true, "intro", "refused",
       "read autosave.loading; read autosave; write autosave.loading; remove autosave.loading"},
      {"no mark, no autosave: nothing written", false, nullptr, false, true, true, "intro", nullptr,
       "read autosave.loading; read autosave"},
      {"the script runner keeps off the mark", true, "good", false, false, false, "intro", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStorage storage;
    if (c.mark) storage.files["autosave.loading"] = "pomstalka-loading 1\n";
    const std::string autosave = c.autosave ? (std::string(c.autosave) == "good" ? good : "nonsense\n") : "";
    if (c.autosave) storage.files["autosave"] = autosave;
    if (c.crashedBefore) storage.files["autosave.crashed"] = "older";
    storage.calls.clear();
    tools::Headless h;
    plat::Ui& ui = h.ui;
    shell::Game& g = h.g;
    std::vector<std::string> boxes;
    ui.answerAtOnce = nullptr;
    shell::DirectWriter writer(storage);
    shell::Session session(g, storage, c.writer ? &writer : nullptr);
    ui.dispatch([&] { session.start(c.offer); });
    // The boxes answered as a player does, each with its first button: the
    // game waits for them.
    for (int n = 0; const plat::Box* box = ui.box(); ++n) {
      ASSERT_LT(n, 3);
      EXPECT_FALSE(g.intro.visible() || g.window.visible());
      if (box->buttons.size() == 1)
        boxes.push_back(box->text);
      else
        EXPECT_FALSE(storage.files.count("autosave.loading")) << "marked while the player answers";
      ui.answer(0);
    }

    EXPECT_EQ(g.window.visible() ? "game" : "intro", std::string(c.window));
    std::string box = c.box ? c.box : "";
    if (box == "put aside") {
      EXPECT_EQ(boxes, std::vector<std::string>{putAside});
      EXPECT_TRUE(storage.files["autosave.crashed"] == autosave) << "not the autosave put aside";
      EXPECT_FALSE(storage.files.count("autosave"));
    } else if (box == "refused") {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind("Uloženou hru nelze nahrát: ", 0), 0u) << boxes[0];
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    }
    if (c.writer) EXPECT_FALSE(storage.files.count("autosave.loading")) << "the mark is left";
    else EXPECT_TRUE(storage.files.count("autosave.loading")) << "the runner took the mark away";
    if (c.calls) {
      std::string calls;
      for (const std::string& call : storage.calls)
        if (call.find("autosave") != std::string::npos) calls += (calls.empty() ? "" : "; ") + call;
      EXPECT_EQ(calls, c.calls);
    }
  }
}

// At its start the game removes what writes cut short left of its own
// files, and nothing else: not a file of the player's that looks alike, not
// another program's, not one that is no regular file, and nothing through a
// symbolic link.
TEST(Saves, OnlyTheGamesOwnLeftoversGo) {
  namespace fs = std::filesystem;
  Home home, elsewhere("elsewhere");
  // file under the data folder | what it is: a file, a folder, a link to
  // elsewhere/victim | whether it goes
  struct Case {
    const char* file;
    char kind;
    bool goes;
  } cases[] = {
      {".autosave.AbC123.tmp", 'f', true},
      {".autosave.loading.x7Yz9Q.tmp", 'f', true},
      {"saves/.1.sav.x7Yz9Q.tmp", 'f', true},
      {"saves/.6.sav.000000.tmp", 'f', true},
      {".autosave.backup", 'f', false},  // the player's own copy
      {".autosave.AbC123", 'f', false},  // not the game's name for a write
      {".autosave.backup.tmp.old", 'f', false},
      {".autosave.AbC12.tmp", 'f', false},
      {".autosave.AbC1234.tmp", 'f', false},
      {".autosave.Ab-123.tmp", 'f', false},
      {"autosave.AbC123.tmp", 'f', false},
      {".settings.ini.AbC123.tmp", 'f', false},  // no name the storage writes
      {"saves/.7.sav.AbC123.tmp", 'f', false},
      {".1.sav.AbC123.tmp", 'f', false},  // a slot's belongs in saves/
      {"saves/.autosave.AbC123.tmp", 'f', false},
      {".autosave.QwErTy.tmp", 'd', false},
      {"saves/.2.sav.Zz9Zz9.tmp", 'l', false},
      {"autosave", 'f', false},
      {"saves/1.sav", 'f', false},
  };
  fs::create_directories(home.dir / "saves");
  fs::create_directories(elsewhere.dir);
  std::ofstream(elsewhere.dir / "victim") << "elsewhere\n";
  for (const Case& c : cases) {
    fs::path p = home.dir / c.file;
    if (c.kind == 'f') std::ofstream(p) << "x\n";
    if (c.kind == 'd') fs::create_directory(p);
    if (c.kind == 'l') fs::create_symlink(elsewhere.dir / "victim", p);
  }
  desktop::FileStorage(home.dir).removeLeftovers();
  for (const Case& c : cases)
    EXPECT_EQ(!fs::exists(fs::symlink_status(home.dir / c.file)), c.goes) << c.file;
  EXPECT_TRUE(fs::exists(elsewhere.dir / "victim"));

  // A saves/ that is a link to another folder is not entered.
  fs::remove_all(home.dir);
  fs::create_directories(home.dir);
  fs::create_directory_symlink(elsewhere.dir, home.dir / "saves");
  std::ofstream(elsewhere.dir / ".1.sav.AbC123.tmp") << "x\n";
  std::ofstream(home.dir / ".autosave.AbC123.tmp") << "x\n";
  desktop::FileStorage(home.dir).removeLeftovers();
  EXPECT_TRUE(fs::exists(elsewhere.dir / ".1.sav.AbC123.tmp"));
  EXPECT_FALSE(fs::exists(home.dir / ".autosave.AbC123.tmp"));
}

}  // namespace

// The record of the endings found: whatever the storage holds is read
// without failing and without losing the ids it can read, it is written
// whole, and the session adds an ending to it the moment a game is over
// with one, once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "play.h"
#include "shell/endings.h"
#include "shell/session.h"
#include "world/world.h"

namespace {

class MemoryStorage : public shell::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end() || unreadable.count(name) || it->second.size() > readLimit) return std::nullopt;
    return it->second;
  }
  bool exists(const std::string& name) override { return files.count(name) > 0; }
  std::string write(const std::string& name, const std::string& content) override {
    ++writes;
    files[name] = content;
    unreadable.erase(name);
    return {};
  }
  void remove(const std::string& name) override { files.erase(name); }
  // As files are renamed, readable or not; else as the browser's storage
  // does it (a read, a write and a removal).
  std::string rename(const std::string& from, const std::string& to) override {
    if (!renamesUnread) return Storage::rename(from, to);
    auto node = files.extract(from);
    if (node.empty()) return "no " + from;
    node.key() = to;
    files.insert_or_assign(to, std::move(node.mapped()));
    if (unreadable.erase(from)) unreadable.insert(to);
    return {};
  }
  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;         // there, but reading it fails (a file left by root)
  size_t readLimit = ~size_t{0};            // the desktop's files: 1 MiB
  bool renamesUnread = true;
  int writes = 0;
};

// The pub's arrest (tests/endings/arrest-pub.script), up to the click that
// ends the game.
void playToTheArrest(tools::Headless& p) {
  for (const char* name : {"láhev", "Image1", "hospodaGO", "Image4"}) p.click(name);
  p.drop("lahev", "číšník");
}

TEST(EndingsFound, ReadsWhatItCanAndKeepsTheIdsOfOtherVersions) {
  const shell::Content& content = world::content();
  struct Case {
    std::string text;
    std::set<std::string> ids;
    std::set<std::string> unknown;
  } cases[] = {
      {"", {}, {}},
      {"pomstalka-endings 1\nbeach\narrest-pub\n", {"beach", "arrest-pub"}, {}},
      // Written elsewhere: Windows' line ends, an id twice, no header, no
      // newline at the end.
      {"beach\r\nbeach\narrest-pub", {"beach", "arrest-pub"}, {}},
      // A later version's ending is kept to be written back, once.
      {"pomstalka-endings 1\nlater-one\nbeach\nlater-one\n", {"beach"}, {"later-one"}},
      // Garbage around a readable id: only the id counts.
      {std::string("\x89PNG\r\n\0\x1a\n", 8) + "BEACH\n beach\nbeach\n\xff\xfe\n" + std::string(100, 'x') + "\n",
       {"beach"},
       {}},
  };
  for (const Case& c : cases) {
    shell::EndingsFound found = shell::readEndingsFound(c.text, content);
    EXPECT_EQ(found.ids, c.ids) << c.text;
    EXPECT_EQ(found.unknown, c.unknown) << c.text;
    // Written and read again, nothing is lost.
    shell::EndingsFound again = shell::readEndingsFound(shell::endingsFoundText(found, content), content);
    EXPECT_EQ(again.ids, found.ids);
    EXPECT_EQ(again.unknown, found.unknown);
  }
  // In the content's order, the others after them.
  shell::EndingsFound found{{"out-of-money", "beach"}, {"later-one"}};
  EXPECT_EQ(shell::endingsFoundText(found, content), "pomstalka-endings 1\nbeach\nout-of-money\nlater-one\n");
}

// The pub's arrest (tests/endings/arrest-pub.script) with the record kept
// in `files`: written once, when the police come, and read by the next
// game's session.
TEST(EndingsFound, TheSessionRecordsAnEndingOnceAndTheNextStartReadsIt) {
  MemoryStorage files;
  files.files[shell::kEndingsFound] = "pomstalka-endings 1\nlater-one\n%%%\n";
  {
    test::Play p;
    shell::Session s(p.g, files, nullptr);
    EXPECT_TRUE(s.endingsFound().empty());
    playToTheArrest(p);
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(s.lastEnding(), nullptr);
    p.click("Image5");
    ASSERT_TRUE(s.lastEnding());
    EXPECT_STREQ(s.lastEnding()->id, "arrest-pub");
    EXPECT_EQ(s.endingsFound(), (std::set<std::string>{"arrest-pub"}));
    EXPECT_EQ(files.files[shell::kEndingsFound], "pomstalka-endings 1\narrest-pub\nlater-one\n");
    // More events over the same ending write nothing more; a new game
    // forgets the ending reached but not the record.
    p.ui.tick();
    p.ui.dispatch([] {});
    EXPECT_EQ(files.writes, 1);
    s.newGame();
    EXPECT_EQ(s.lastEnding(), nullptr);
    EXPECT_EQ(s.endingsFound().size(), 1u);
  }
  test::Play next;
  shell::Session s(next.g, files, nullptr);
  EXPECT_EQ(s.endingsFound(), (std::set<std::string>{"arrest-pub"}));
}

// A record the start cannot read whole is never overwritten by the next
// ending: it is put aside (endings.unreadable) for the player, and a box at
// the start says so and where; where it cannot even be put aside it stays as
// it is and nothing is written to it. One within the caps is read as before,
// garbage lines dropped.
TEST(EndingsFound, ARecordThatCannotBeReadWholeIsPutAsideNotOverwritten) {
  std::string manyIds = "pomstalka-endings 1\n";
  for (size_t i = 0; i <= shell::kEndingsMaxIds; ++i) manyIds += "later-" + std::to_string(i) + "\n";
  std::string asManyAsAllowed = manyIds.substr(0, manyIds.rfind("later-"));
  const std::string header = "pomstalka-endings 1\n";
  enum Outcome { Read, PutAside, LeftAlone };
  struct Case {
    const char* name;
    std::optional<std::string> record;  // none: no record yet
    bool unreadable = false;            // the storage cannot read it
    size_t readLimit = ~size_t{0};      // the storage reads nothing larger
    bool renamesUnread = true;          // false: a rename reads and writes (the browser's)
    Outcome outcome = Read;
    std::string after = "";             // the record once the arrest is reached
  } cases[] = {
      {"no record yet", std::nullopt, false, ~size_t{0}, true, Read, header + "arrest-pub\n"},
      {"garbage around an id: the id counts, the garbage goes", header + "%%%\n\xff\xfe\nbeach\n", false,
       ~size_t{0}, true, Read, header + "beach\narrest-pub\n"},
      {"as many ids as a record may hold", asManyAsAllowed, false, ~size_t{0}, true, Read, ""},
      {"over 1 MiB, which the desktop's files do not read", header + std::string(2 << 20, 'x'), false, 1 << 20,
       true, PutAside, header + "arrest-pub\n"},
      {"larger than a record may be, read all the same (the browser)", header + std::string(100 << 10, '\n'),
       false, ~size_t{0}, true, PutAside, header + "arrest-pub\n"},
      {"more ids than a record may hold", manyIds, false, ~size_t{0}, true, PutAside, header + "arrest-pub\n"},
      {"one the player cannot read (left by root)", header + "beach\n", true, ~size_t{0}, true, PutAside,
       header + "arrest-pub\n"},
      {"one that can be neither read nor put aside", header + "beach\n", true, ~size_t{0}, false, LeftAlone,
       header + "beach\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStorage files;
    if (c.record) files.files[shell::kEndingsFound] = *c.record;
    if (c.unreadable) files.unreadable.insert(shell::kEndingsFound);
    files.readLimit = c.readLimit;
    files.renamesUnread = c.renamesUnread;
    files.files[shell::kEndingsUnreadable] = "one put aside before";
    tools::Headless p;
    shell::Session s(p.g, files, nullptr);
    p.ui.dispatch([&] { s.start(false); });
    const std::vector<std::string> boxes = p.boxes;
    p.skipIntro();
    switch (c.outcome) {
      case Read:
        EXPECT_EQ(boxes, std::vector<std::string>{});
        EXPECT_EQ(files.files[shell::kEndingsUnreadable], "one put aside before");
        break;
      case PutAside:
        EXPECT_EQ(boxes, std::vector<std::string>{"Záznam nalezených konců nešel přečíst, proto jsem ho odložil "
                                                  "stranou (endings.unreadable) a nové konce zapisuji do nového."});
        EXPECT_TRUE(files.files[shell::kEndingsUnreadable] == *c.record) << "not the record put aside";
        EXPECT_TRUE(s.endingsFound().empty());
        break;
      case LeftAlone:
        EXPECT_EQ(boxes, std::vector<std::string>{"Záznam nalezených konců (endings) nejde přečíst ani odložit "
                                                  "stranou. Dokud ho neopravíš nebo nesmažeš, nové konce si "
                                                  "nezapamatuji."});
        break;
    }
    const int writes = files.writes;
    playToTheArrest(p);
    p.click("Image5");
    EXPECT_TRUE(s.endingsFound().count("arrest-pub")) << "the ending counts in this run in any case";
    if (c.outcome == LeftAlone) {
      EXPECT_EQ(files.writes, writes);
    }
    if (!c.after.empty()) {
      EXPECT_TRUE(files.files[shell::kEndingsFound] == c.after) << "the record is not as it should be";
    } else {
      EXPECT_EQ(files.files[shell::kEndingsFound].size(), c.record->size() + std::string("arrest-pub\n").size());
    }
    // Told at the start, not again at the ending.
    EXPECT_EQ(std::count(p.boxes.begin(), p.boxes.end(), boxes.empty() ? "" : boxes[0]), boxes.empty() ? 0 : 1);
  }
}

// The ids are kept in sets: a record of many ids the game does not know is
// read in time in proportion to its size. (Kept in a list searched for each
// line, this record of 200,000 ids took minutes.)
TEST(EndingsFound, ManyUnknownIdsAreReadInOnePass) {
  std::string text = "pomstalka-endings 1\n";
  for (int i = 0; i < 200000; ++i) text += "later-" + std::to_string(i) + "\n";
  text += "beach\n";
  shell::EndingsFound found = shell::readEndingsFound(text, world::content());
  EXPECT_EQ(found.ids, std::set<std::string>{"beach"});
  EXPECT_EQ(found.unknown.size(), 200000u);
}

// Another copy of the game, or the script runner, records an ending while
// this one runs: the next ending of this one is added to the record as it
// is then, not to the one read at the start. A record removed meanwhile is
// written anew.
TEST(EndingsFound, EndingsAddedMeanwhileByAnotherCopyStay) {
  const shell::Content& content = world::content();
  MemoryStorage files;
  files.files[shell::kEndingsFound] = "pomstalka-endings 1\nbeach\n";
  shell::EndingsRecord mine(files, content);
  shell::EndingsRecord other(files, content);
  std::string error;
  EXPECT_TRUE(other.add("out-of-money", error));
  EXPECT_EQ(error, "");
  files.files[shell::kEndingsFound] += "later-one\n";  // a later version's, meanwhile
  EXPECT_TRUE(mine.add("arrest-pub", error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(files.files[shell::kEndingsFound], "pomstalka-endings 1\nbeach\narrest-pub\nout-of-money\nlater-one\n");
  EXPECT_EQ(mine.ids(), (std::set<std::string>{"beach", "arrest-pub", "out-of-money"}));
  EXPECT_FALSE(mine.add("arrest-pub", error)) << "an ending found before is not written again";
  files.files.erase(shell::kEndingsFound);
  EXPECT_TRUE(mine.add("death-alley", error));
  EXPECT_EQ(shell::readEndingsFound(files.files[shell::kEndingsFound], content).ids,
            (std::set<std::string>{"beach", "arrest-pub", "out-of-money", "death-alley"}));
}

}  // namespace

// The record of the endings found: whatever the storage holds is read
// without failing and without losing the ids it can read, it is written
// whole, and the session adds an ending to it the moment a game is over
// with one, once each.
#include <gtest/gtest.h>

#include <map>

#include "play.h"
#include "shell/endings.h"
#include "shell/session.h"
#include "world/world.h"

namespace {

class MemoryStorage : public shell::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  std::string write(const std::string& name, const std::string& content) override {
    ++writes;
    files[name] = content;
    return {};
  }
  void remove(const std::string& name) override { files.erase(name); }
  std::map<std::string, std::string> files;
  int writes = 0;
};

TEST(EndingsFound, ReadsWhatItCanAndKeepsTheIdsOfOtherVersions) {
  const shell::Content& content = world::content();
  struct Case {
    std::string text;
    std::set<std::string> ids;
    std::vector<std::string> unknown;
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
    for (const char* name : {"láhev", "Image1", "hospodaGO", "Image4"}) p.click(name);
    p.drop("lahev", "číšník");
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

}  // namespace

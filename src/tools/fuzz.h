// Random input for the headless game, checked after every handler against
// what the game should do (tools/oracle.h) and after every event against the
// shape of its state. Used by pomstalka-fuzz (long runs) and by a unit test
// (short runs, and the faults it must catch).
//
// A game starts fresh (through the intro, by its buttons or at random), or
// replays a game kept before because it found something new, or follows a
// walkthrough of an ending (tests/endings/*.script) to a random point of it,
// so that random input is tried deep in the villa and in the secret room too.
// It then takes random clicks, double clicks, drags between random points and
// controls, releases outside the window, pointer moves and ticks, and has its
// message boxes answered, with random input sent while a box is open. After
// an ending it takes some more input, then a new game starts.
//
// Every handler of both windows is wrapped: the fuzzer knows which handlers
// each event ran, with the state before and after each, and how long each
// took. A handler that runs longer than a second is a failure; one that does
// not return at all is caught by a watchdog thread, which ends the process.
//
// Every so many events, after every ending and with every message box, it
// paints what the player sees onto a canvas in memory (platform/offscreen.h):
// the window shown with its overlay, the game window also as holding Space
// shows it, now and then the game menu's pages over it, and each box; so
// the sanitizers see the drawing code run over the states the fuzzer
// reaches, as they see the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/endings.h"
#include "tools/script.h"

namespace shell {
class Game;
}

namespace fuzz {

// What the player sees is painted after every this many events (and more:
// see above).
constexpr long kPaintEvery = 100;

struct Result {
  long events = 0;  // input events and ticks, not counting those sent into open boxes
  long games = 0;
  long walkthroughGames = 0;  // games that followed a walkthrough first
  long boxes = 0;
  long painted = 0;  // states painted: a window with its overlay, a page of the menu over it, a box
  double slowest = 0;                   // the longest a handler ran, in seconds
  std::map<std::string, long> scenes;   // events that left each scene shown ("intro", "none" after a death)
  std::map<std::string, long> endings;  // how games ended: the ending's id, or "closed"
  std::string failure;                  // empty when every check held
};

// The moves of a walkthrough script: its clicks, double clicks and drags, at
// a control by name or at a point. The rest of the script (checks, answers
// to boxes) is not needed: the fuzzer answers boxes itself and checks by its
// own rules.
struct Walkthrough {
  using Place = tools::Place;
  struct Move {
    enum Kind : std::uint8_t { Click, DblClick, Drag } kind;
    Place a, b;
  };
  std::string name;
  std::vector<Move> moves;
};

// Every *.script in `dir`, by name; throws when the folder or a script cannot
// be read, naming the file and the line of a line that is not a command of
// a script (tools/script.h) or a move that cannot be read.
std::vector<Walkthrough> loadWalkthroughs(const std::string& dir);

// Which of a group of Content::shownApart are visible together, if any: "tulák
// and tulákubodán are shown together". Empty when no group is broken.
std::string groupFault(const shell::Game& g);

// What is wrong with a state of the game in itself, whatever led to it (the
// checks of shape the fuzzer makes after every event; a loaded game must
// pass them too). Empty when nothing is.
std::string stateFault(const shell::Game& g);

class Fuzzer {
 public:
  // `tamper`, if given, changes every new game before it starts (a test
  // plants a fault with it to see it caught). `walkthroughs` are followed to
  // reach deep states; none means fresh and kept games only.
  explicit Fuzzer(std::uint64_t seed, std::function<void(shell::Game&)> tamper = {},
                  const std::vector<Walkthrough>* walkthroughs = nullptr);
  ~Fuzzer();
  Fuzzer(const Fuzzer&) = delete;
  Fuzzer& operator=(const Fuzzer&) = delete;

  // Plays games until `events` input events were sent, or a check failed.
  Result run(long events);

  // Sees the game after every event that passed the checks (a test collects
  // states with it).
  std::function<void(const shell::Game&)> observe;

  // The scenes of the game window, topmost first.
  static std::vector<std::string> sceneNames();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fuzz

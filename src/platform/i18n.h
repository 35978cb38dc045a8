// The game's texts in other languages: a message catalogue in GNU gettext's
// .mo format, made from po/*.po by msgfmt, with the Czech text as the
// message id. The game's logic keeps every text in Czech, as it was written;
// a text is translated where the player reads it (drawn, in a box, in a
// tooltip), so that without a catalogue the game is the Czech one byte for
// byte, and a saved game does not depend on the language it was played in.
// The catalogue is read here rather than through the C library's gettext,
// which would tie the language to the locales the system has installed (none
// under LC_ALL=C) and is not there in the browser.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Marks a text for the catalogue (xgettext's N_) where it is not passed
// straight to narrate(), setTooltip(), setCaption(), messageBox() or tr().
#define N_(text) text

namespace plat {

class Catalogue {
 public:
  // Reads a .mo file's bytes; false (and nothing read) when they are not
  // one: tables or strings outside the file, strings that overlap or are
  // shared between entries, or a string without its terminating NUL. So a
  // catalogue is read in time linear in its size, whatever it holds.
  bool parse(std::string_view mo);
  // The translation of a message id, or null.
  const std::string* find(std::string_view id) const;
  size_t size() const { return texts_.size(); }
  // Every message id and its translation.
  const std::unordered_map<std::string, std::string>& texts() const { return texts_; }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// The catalogue the game's texts are shown through; none: Czech.
void useCatalogue(std::shared_ptr<const Catalogue> c);
const Catalogue* catalogue();

// A text as the player reads it: its translation, or the text itself. A copy:
// a reference could outlive its argument (a temporary) or the catalogue (the
// menu switches it).
std::string tr(const std::string& text);
// A translated printf-style format filled in ("Uloženo do pozice %d."). A
// translation that asks for other arguments, or that cannot be formatted, is
// not used: the Czech format is.
std::string trf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plat

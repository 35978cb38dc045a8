#include "platform/i18n.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace plat {

namespace {

std::shared_ptr<const Catalogue> current;

// The conversions of a printf format in their order ("%d", "%s"; "%%" is
// none), to check that a translated format asks for the same arguments.
std::string conversions(const std::string& f) {
  std::string out;
  for (size_t i = 0; i + 1 < f.size(); ++i) {
    if (f[i] != '%') continue;
    size_t j = i + 1;
    while (j < f.size() && std::string_view("-+ #0123456789.lhz").find(f[j]) != std::string_view::npos) ++j;
    if (j < f.size() && f[j] != '%') out += f.substr(i, j - i + 1) + ";";
    i = j;
  }
  return out;
}

}  // namespace

bool Catalogue::parse(std::string_view mo) {
  auto u32 = [&](size_t at, bool big, std::uint32_t& v) {
    if (at + 4 > mo.size()) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(mo.data() + at);
    v = big ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3])
            : (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0]);
    return true;
  };
  std::uint32_t magic = 0;
  if (!u32(0, false, magic)) return false;
  bool big = magic == 0xde120495u;
  if (magic != 0x950412deu && !big) return false;
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!u32(8, big, count) || !u32(12, big, originals) || !u32(16, big, translations)) return false;
  if (count > mo.size() / 8) return false;
  // A string of the file: its length and offset in a table entry.
  auto text = [&](std::uint32_t table, std::uint32_t i, std::string& out) {
    std::uint32_t len = 0, off = 0;
    size_t entry = size_t(table) + size_t(i) * 8;
    if (!u32(entry, big, len) || !u32(entry + 4, big, off)) return false;
    if (size_t(off) + len > mo.size()) return false;
    out.assign(mo.data() + off, len);
    return true;
  };
  std::unordered_map<std::string, std::string> texts;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string id, translation;
    if (!text(originals, i, id) || !text(translations, i, translation)) return false;
    if (id.empty()) continue;  // the catalogue's header
    texts.emplace(std::move(id), std::move(translation));
  }
  texts_ = std::move(texts);
  return true;
}

const std::string* Catalogue::find(std::string_view id) const {
  auto it = texts_.find(std::string(id));
  return it == texts_.end() ? nullptr : &it->second;
}

void useCatalogue(std::shared_ptr<const Catalogue> c) { current = std::move(c); }

const Catalogue* catalogue() { return current.get(); }

const std::string& tr(const std::string& text) {
  if (current && !text.empty())
    if (const std::string* t = current->find(text)) return *t;
  return text;
}

std::string trf(const char* format, ...) {
  std::string f = format;
  // A translation that would read other arguments than the original is not
  // used (msgfmt --check refuses such a catalogue anyway).
  std::string translated = tr(f);
  if (conversions(translated) != conversions(f)) translated = f;
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, translated.c_str(), args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(size_t(n) + 1);
    std::vsnprintf(out.data(), out.size(), translated.c_str(), again);
    out.resize(size_t(n));
  }
  va_end(again);
  return out;
}

}  // namespace plat

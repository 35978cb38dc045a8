#include "platform/i18n.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace plat {

namespace {

std::shared_ptr<const Catalogue> current;

// The conversions of a printf format in their order ("%d", "%s"; "%%" is
// none), to check that a translated format asks for the same arguments. A
// '%' that ends the format before its conversion makes it unusable ("!").
std::string conversions(const std::string& f) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    size_t j = i + 1;
    while (j < f.size() && std::string_view("-+ #0123456789.lhz").find(f[j]) != std::string_view::npos) ++j;
    if (j == f.size()) return "!";
    if (f[j] != '%' || j != i + 1) out += f.substr(i, j - i + 1) + ";";
    i = j;
  }
  return out;
}

// printf into a string; none when the format cannot be used.
std::optional<std::string> format(const std::string& f, va_list args) {
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, f.c_str(), args);
  std::optional<std::string> out;
  if (n >= 0) {
    out.emplace(size_t(n) + 1, '\0');
    if (std::vsnprintf(out->data(), out->size(), f.c_str(), again) == n)
      out->resize(size_t(n));
    else
      out.reset();
  }
  va_end(again);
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
  // Both tables of count entries of 8 bytes lie inside the file.
  const size_t tableBytes = size_t(count) * 8;
  if (count > mo.size() / 16 || size_t(originals) + tableBytes > mo.size() ||
      size_t(translations) + tableBytes > mo.size())
    return false;
  // Every string: where it lies, each within the file and followed by its NUL.
  struct Span {
    size_t off, len;
  };
  std::vector<Span> spans;
  spans.reserve(size_t(count) * 2);
  for (std::uint32_t table : {originals, translations})
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t len = 0, off = 0;
      size_t entry = size_t(table) + size_t(i) * 8;
      if (!u32(entry, big, len) || !u32(entry + 4, big, off)) return false;
      if (size_t(off) + len >= mo.size() || mo[size_t(off) + len] != '\0') return false;
      spans.push_back({off, len});
    }
  // No two strings share bytes: the strings together are no longer than the
  // file, so copying and hashing them is linear in its size.
  std::vector<Span> sorted = spans;
  std::sort(sorted.begin(), sorted.end(), [](const Span& a, const Span& b) { return a.off < b.off; });
  for (size_t k = 1; k < sorted.size(); ++k)
    if (sorted[k].off < sorted[k - 1].off + sorted[k - 1].len + 1) return false;
  std::unordered_map<std::string, std::string> texts;
  texts.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const Span& id = spans[i];
    const Span& translation = spans[count + i];
    // A text ends at its first NUL, as C's functions read it (a plural's
    // forms follow there: the game uses none).
    auto text = [&](const Span& s) {
      std::string_view t = mo.substr(s.off, s.len);
      return std::string(t.substr(0, t.find('\0')));
    };
    // An empty id is the catalogue's header; an empty translation is none:
    // the text shows as it is.
    std::string key = text(id), value = text(translation);
    if (!key.empty() && !value.empty()) texts.emplace(std::move(key), std::move(value));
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

std::string tr(const std::string& text) {
  if (current && !text.empty())
    if (const std::string* t = current->find(text)) return *t;
  return text;
}

std::string trf(const char* format, ...) {
  const std::string czech = format;
  // A translation that would read other arguments than the original, or
  // that the C library cannot use, is not used (msgfmt --check refuses the
  // first kind anyway).
  std::string translated = tr(czech);
  if (conversions(translated) != conversions(czech)) translated = czech;
  va_list args;
  va_start(args, format);
  std::optional<std::string> out = plat::format(translated, args);
  va_end(args);
  if (!out && translated != czech) {
    va_start(args, format);
    out = plat::format(czech, args);
    va_end(args);
  }
  return out.value_or(czech);
}

}  // namespace plat

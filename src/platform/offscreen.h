// A canvas in memory, with no window system: the pixels of what the game
// would show, for the tools that paint without a display (the fuzzer paints
// every state it tries on one, so that the sanitizers see the drawing code as
// they see the handlers). Fills and the clip rectangle are honoured pixel by
// pixel; a picture is a rectangle of the picture's size (from the list of the
// pictures, or a fixed square for one not listed) in a colour of its own; a
// line of text is a row of glyph boxes with fixed metrics for each pixel size
// of a font, so that wrapping and aligning lay it out as they would real
// glyphs of about that size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/paint.h"

namespace plat {

class OffscreenCanvas : public Canvas {
 public:
  // The side of a picture that has no size in the table.
  static constexpr int kUnlistedPicture = 32;

  explicit OffscreenCanvas(int w = 800, int h = 600);

  // A new size, every pixel black and no clip; the small pictures kept stay.
  void resize(int w, int h);
  // The pictures' sizes by file name.
  void setPictureSizes(std::map<std::string, std::pair<int, int>> sizes) { sizes_ = std::move(sizes); }
  // Whether fonts "open" (hasFont); true unless set otherwise.
  void setFonts(bool open) { fonts_ = open; }

  Color at(int x, int y) const;
  // The size a picture is painted at.
  std::pair<int, int> pictureSize(const std::string& file) const;
  // The width a glyph takes in a font, and the rows of its box.
  static int advance(const Font& f);

  int width() const override { return main_.w; }
  int height() const override { return main_.h; }
  void clip(const PxRect& r) override;
  void fill(const PxRect& r, Color c) override;
  void picture(const std::string& file, int x, int y) override;
  void text(const std::string& line, const Font& f, int x, int y, Color c,
            std::optional<Color> back = std::nullopt) override;
  bool beginSmall(const std::string& key, int w, int h) override;
  void endSmall(const std::string& key, const PxRect& from, const PxRect& into) override;
  bool hasFont(const Font&) override { return fonts_; }
  int textWidth(const Font& f, const std::string& line) override;
  int textHeight(const Font& f) override;
  int lineSkip(const Font& f) override;

 private:
  struct Surface {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // packed (pack()), row by row
    PxRect clip;
    void reset(int width, int height);
  };
  Surface& target() { return inSmall_ ? small_ : main_; }
  static std::uint32_t pack(Color c) { return c.r | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16; }

  Surface main_;
  Surface small_;  // painting between beginSmall and endSmall (its memory kept for the next)
  bool inSmall_ = false;
  std::map<std::string, Surface> kept_;         // small pictures by key, already scaled down
  std::map<std::string, std::pair<int, int>> sizes_;
  bool fonts_ = true;
};


}  // namespace plat

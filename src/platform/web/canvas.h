// The browser side of painting: a Canvas whose calls go to the page's 2D
// canvas (web/page.js). Pictures are the browser's decoded images, text is
// drawn with the same Liberation Sans as on the desktop, served as a web font,
// and measured with the desktop's line heights so that lines fall where they
// fall there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/paint.h"

namespace plat::web {

class WebCanvas : public Canvas {
 public:
  // A canvas of w x h pixels whose origin lies at ox,oy of the page's frame
  // (a message box over the game).
  WebCanvas(int w = 800, int h = 600, int ox = 0, int oy = 0) : w_(w), h_(h), ox_(ox), oy_(oy) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void clip(const PxRect& r) override;
  void fill(const PxRect& r, Color c) override;
  void picture(const std::string& file, int x, int y) override;
  void text(const std::string& line, const Font& f, int x, int y, Color c, std::optional<Color> back) override;
  bool beginSmall(const std::string& key, int w, int h) override;
  void endSmall(const std::string& key, const PxRect& from, const PxRect& into) override;
  bool hasFont(const Font&) override { return true; }
  int textWidth(const Font& f, const std::string& line) override;
  int textHeight(const Font& f) override;
  int lineSkip(const Font& f) override;

 private:
  int w_, h_, ox_, oy_;
  // While painting small: the size and origin beneath.
  bool small_ = false;
  int outer_[4] = {};
};

// The pictures to fetch while one is shown (those of the scenes its scene
// leads to), so that the next scene does not wait for its picture: asked the
// first time each picture is painted.
void fetchAhead(std::function<std::vector<std::string>(const std::string& picture)> picturesAhead);

// A new frame: it is painted off screen, and shown by present() only when
// every picture in it was there. A frame that lacked some is not shown: the
// page fetches them meanwhile and wakes the game when they have arrived (or
// failed), which then paints the frame again.
void beginFrame();
bool present();

}  // namespace plat::web

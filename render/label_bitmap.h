#pragma once
// The bitmap an image export draws labels into, one after the other, and
// encodes as a file of the export's format after each. The Qt layer
// provides the real one; tests may record instead. One bitmap is used by one
// thread at a time; a run with several workers creates one per worker.

#include <functional>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "render/export_format.h"
#include "render/mono_image.h"

namespace tagpress {

class LabelBitmap {
 public:
  virtual ~LabelBitmap() = default;
  // The drawing surface over the whole bitmap.
  virtual Surface& Canvas() = 0;
  // The label drawn last as the bytes of a file of `format` carrying its
  // resolution, into `out` (replaced). Throws ETagpressError when the
  // bitmap cannot give that format.
  virtual void Encode(ExportFormat format, std::string& out) = 0;
  // The bitmap as dots: a pixel darker than half is a dot.
  virtual TMonoImage Mono() const = 0;
};

// Creates a bitmap of width × height pixels at the given resolution, or
// returns nullptr when it cannot be allocated.
using LabelBitmapFactory =
    std::function<std::unique_ptr<LabelBitmap>(int width, int height, int dpi_x, int dpi_y)>;

}  // namespace tagpress

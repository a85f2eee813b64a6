#pragma once
// A label image as PNG: 1-bit when it is black and white, 8-bit grey when
// it holds only greys, else 8-bit with a palette; the resolution goes into
// the pHYs chunk.

#include <QImage>
#include <string>

namespace tagpress {

// Encodes `image` (RGB32) into `out`, which is replaced. Throws
// ETagpressError when Qt cannot encode it.
void EncodePng(const QImage& image, int dpi_x, int dpi_y, std::string& out);

}  // namespace tagpress

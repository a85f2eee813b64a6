#include "platform/qt/recording_picture.h"

#include <QPainter>

namespace tagpress {

RecordingPicture::RecordingPicture(int dpi_x, int dpi_y, int width, int height)
    : dpi_x_(dpi_x), dpi_y_(dpi_y), width_(width), height_(height) {}

int RecordingPicture::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return width_;
    case PdmHeight:
      return height_;
    case PdmDpiX:
    case PdmPhysicalDpiX:
      return dpi_x_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
      return dpi_y_;
    case PdmWidthMM:
      return width_ * 254 / (dpi_x_ * 10);
    case PdmHeightMM:
      return height_ * 254 / (dpi_y_ * 10);
    default:
      return QPicture::metric(metric);
  }
}

void PlayPicture(const QPicture& picture, QPainter& painter) {
  if (!painter.device()) return;
  // Qt replays a picture scaled by the device's resolution over its own
  // default one; undo that so one recorded dot is one unit of the painter.
  static const double picture_dpi_x = QPicture().logicalDpiX();
  static const double picture_dpi_y = QPicture().logicalDpiY();
  painter.save();
  painter.scale(picture_dpi_x / painter.device()->logicalDpiX(), picture_dpi_y / painter.device()->logicalDpiY());
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace tagpress

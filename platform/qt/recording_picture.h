#pragma once
// A picture that reports a device's resolution and size while it records,
// so that text is laid out in that device's dots, and its replay with one
// recorded dot as one unit of the painter.

#include <QPicture>

class QPainter;

namespace tagpress {

class RecordingPicture : public QPicture {
 public:
  RecordingPicture(int dpi_x, int dpi_y, int width, int height);

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  int dpi_x_, dpi_y_, width_, height_;
};

// Plays `picture` onto `painter` at (0, 0) without the scaling Qt applies
// between the device's resolution and a picture's default one.
void PlayPicture(const QPicture& picture, QPainter& painter);

}  // namespace tagpress

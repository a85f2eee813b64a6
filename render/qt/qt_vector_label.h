#pragma once
// A label kept as vectors: each label is recorded as a picture at the
// export's resolution and written as SVG (bars as rectangles, texts as text
// in the template's fonts, sizes in mm) or as a one-page PDF of the label's
// size. Bitmap formats and the dots come from the picture played onto a
// bitmap.

#include <memory>
#include <string>

#include "platform/qt/qt_surface.h"
#include "platform/qt/recording_picture.h"
#include "render/label_bitmap.h"
#include "render/qt/qt_label_bitmap.h"

namespace tagpress {

class QtVectorLabel : public LabelBitmap {
 public:
  // nullptr when the bitmap behind it cannot be allocated.
  static std::unique_ptr<QtVectorLabel> Create(int width, int height, int dpi_x, int dpi_y);
  ~QtVectorLabel() override;

  // A new label's recording begins with the first call after a save.
  Surface& Canvas() override;
  void Encode(ExportFormat format, std::string& out) override;
  TMonoImage Mono() const override;

 private:
  QtVectorLabel(std::unique_ptr<QtLabelBitmap> bitmap, int width, int height, int dpi_x, int dpi_y);
  // Ends the recording under way; the picture then holds the last label.
  void EndRecording();
  // The last label played onto the bitmap.
  QtLabelBitmap& Rasterised();

  std::unique_ptr<QtLabelBitmap> bitmap_;
  int width_, height_, dpi_x_, dpi_y_;
  std::unique_ptr<RecordingPicture> picture_;
  std::unique_ptr<QtSurface> surface_;  // records into picture_ while a label is drawn
  bool rasterised_ = false;
};

}  // namespace tagpress

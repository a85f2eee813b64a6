#pragma once
// The export's bitmap in Qt: a 32-bit QImage painted through a QtSurface,
// saved as a 24-bit or 1-bit BMP or a PNG with its resolution. The vector
// formats draw through QtVectorLabel instead (QtLabelBitmapFactory picks).

#include <QImage>
#include <memory>
#include <string>

#include "platform/qt/qt_surface.h"
#include "render/label_bitmap.h"

namespace tagpress {

class QtLabelBitmap : public LabelBitmap {
 public:
  // nullptr when the image cannot be allocated. `whole_dots`: texts without
  // anti-aliasing, for images that end as black and white dots.
  static std::unique_ptr<QtLabelBitmap> Create(int width, int height, int dpi_x, int dpi_y,
                                               bool whole_dots = false);

  ~QtLabelBitmap() override;

  Surface& Canvas() override { return *surface_; }
  QPainter& Painter() { return surface_->Painter(); }
  // Bitmap formats only; a vector format throws ETagpressError.
  void Encode(ExportFormat format, std::string& out) override;
  TMonoImage Mono() const override;
  const QImage& Image() const { return image_; }

 private:
  QtLabelBitmap(QImage image, int dpi_x, int dpi_y);
  Rgb32Pixels Pixels() const;

  QImage image_;
  std::unique_ptr<QtSurface> surface_;  // paints on image_, so it is destroyed first
  int dpi_x_;
  int dpi_y_;
};

// The factory RunExport takes, for files of `format`. The formats that end
// as black and white dots when the label is black and white (1-bit BMP, PNG,
// the printer languages) draw their texts in whole dots.
LabelBitmapFactory QtLabelBitmapFactory(ExportFormat format = ExportFormat::Bmp);

}  // namespace tagpress

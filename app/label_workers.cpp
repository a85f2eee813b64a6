/*
 * Makes the drawing workers for page composition. Each worker owns a copy of the barcode object
 * and the draw function, and a 1×1 image tagged with the pages' resolution on which its surface
 * measures text, so measurements match the pages' canvas. Draw hands the worker's own barcode copy
 * to the draw function.
 */
#include "app/label_workers.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_surface.h"

namespace tagpress {
namespace {

// Example: 203 / 0.0254 ≈ 7992.1, rounded to 7992 dots per metre.
int DotsPerMeter(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

QImage MeasuringImage(int dpi_x, int dpi_y) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(DotsPerMeter(dpi_x));
  image.setDotsPerMeterY(DotsPerMeter(dpi_y));
  return image;
}

class QtLabelWorker : public LabelWorker {
 public:
  // image_ is declared before measure_, so it is built before the surface that paints on it.
  QtLabelWorker(const TBarcode& barcode, WorkerDrawFunction draw, int dpi_x, int dpi_y)
      : image_(MeasuringImage(dpi_x, dpi_y)), measure_(image_), barcode_(barcode), draw_(std::move(draw)) {}

  Surface& Measure() override { return measure_; }
  TEncodeReport Draw(Surface& surface, const TtgpDrawRec& rec) override { return draw_(barcode_, surface, rec); }

 private:
  QImage image_;
  QtSurface measure_;  // paints on image_, so it is destroyed first
  TBarcode barcode_;
  WorkerDrawFunction draw_;
};

}  // namespace

std::vector<std::unique_ptr<LabelWorker>> MakeLabelWorkers(int count, const TBarcode& barcode,
                                                           const WorkerDrawFunction& draw, int dpi_x, int dpi_y) {
  std::vector<std::unique_ptr<LabelWorker>> workers;
  // A count of zero or less still yields one worker.
  for (int worker = 0; worker < std::max(count, 1); ++worker)
    workers.push_back(std::make_unique<QtLabelWorker>(barcode, draw, dpi_x, dpi_y));
  return workers;
}

}  // namespace tagpress

#pragma once
// barcodePreview: the design page's single label as it prints. The label is
// drawn by the one label drawing routine at the resolution of the device it
// will print on, and that image is shown scaled to the zoom with smooth
// filtering, so thin bars stay visible and what the screen shows has the
// printed geometry. The zoom is the user's, kept in the settings folder,
// never in the template.

#include <QImage>
#include <QWidget>
#include <functional>

class QComboBox;

namespace tagpress {

class LabelPreview : public QWidget {
  Q_OBJECT
 public:
  // The label at the device's resolution, carried by the image's dots per
  // metre; a null image when there is nothing to show.
  using RenderFunction = std::function<QImage()>;

  static constexpr int kFit = 0;        // the whole label in the visible area
  static constexpr int kMinZoom = 100;  // percent: 100 is the label's real size on the screen
  static constexpr int kMaxZoom = 800;

  explicit LabelPreview(QWidget* parent = nullptr);

  void SetRenderFunction(RenderFunction render);
  // The label changed (design, texts, printer): draw it again before the
  // next paint.
  void Refresh();
  // The label at the device's resolution, drawn now when due.
  const QImage& Image();

  // kFit or a percentage within kMinZoom..kMaxZoom.
  int Zoom() const { return zoom_; }
  // Clamps `zoom` (kFit stays), shows it and keeps it in the settings.
  void SetZoom(int zoom);
  // The zoom in use in percent; with kFit, the percentage the fit comes to.
  double ShownPercent() const;
  // The next zoom level up (steps > 0) or down from what is shown.
  int SteppedZoom(int steps) const;

  // The zoom stored in the user's settings (kFit when none).
  static int StoredZoom();

 signals:
  void ZoomChanged(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Screen pixels per image pixel at `percent`, across and down.
  QSizeF ScaleAt(double percent) const;
  QSize ShownSize() const;
  void UpdateMinimumSize();

  RenderFunction render_;
  QImage image_;
  bool stale_ = true;
  int zoom_ = kFit;
  QImage scaled_;  // image_ at the shown size, made when the size or the image changes
};

// The zoom choice beside a preview ("适合" and the zoom levels), kept in
// step with the preview both ways.
QComboBox* MakeZoomBox(LabelPreview& preview, QWidget* parent);

}  // namespace tagpress

/*
 * Shows one label image, drawn by a supplied render function, scaled either to a fixed percentage
 * or to fit the widget. Refresh only marks the image stale; the next paint calls Image, which
 * renders, drops the scaled copy and resets the minimum size. The zoom is read from the user's
 * settings file at construction and written back by SetZoom, which emits ZoomChanged so the box
 * from MakeZoomBox follows; the box in turn calls SetZoom on the user's choice. On-screen size
 * comes from the image's dots per metre against the screen's logical DPI.
 */
#include "app/label_preview.h"

#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/user_settings.h"

namespace tagpress {

namespace {

// The zoom levels that the box offers and Ctrl + wheel steps through.
constexpr int kZoomLevels[] = {100, 125, 150, 200, 250, 300, 400, 500, 600, 800};

constexpr int kMargin = 8;  // around the label, in screen pixels

const char kZoomKey[] = "DesignPreview/Zoom";

int ClampedZoom(int zoom) {
  // kFit (0) passes through untouched; any other value is held to 100..800, so a stored 1000
  // becomes 800 and 50 becomes 100.
  return zoom == LabelPreview::kFit ? zoom : std::clamp(zoom, LabelPreview::kMinZoom, LabelPreview::kMaxZoom);
}

// Dots per metre back to whole dots per inch, never below 1 so the scale never divides by zero:
// 7992 dots per metre gives 202.99, rounded to 203.
double DpiOf(int dots_per_metre) { return std::max(1.0, std::round(dots_per_metre * 0.0254)); }

}  // namespace

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent), zoom_(StoredZoom()) {
  setObjectName(QStringLiteral("barcodePreview"));
  const QString hint = QStringLiteral("单个标签的预览效果");
  setToolTip(hint);
  setStatusTip(hint);
}

int LabelPreview::StoredZoom() {
  const QSettings settings(UserSettingsPath(), QSettings::IniFormat);
  bool valid = false;
  const int zoom = settings.value(QString::fromLatin1(kZoomKey), kFit).toInt(&valid);
  // A missing key yields kFit, and so does a value that is not an integer, since toInt then fails.
  return valid ? ClampedZoom(zoom) : kFit;
}

void LabelPreview::SetRenderFunction(RenderFunction render) {
  render_ = std::move(render);
  Refresh();
}

void LabelPreview::Refresh() {
  stale_ = true;
  update();
}

const QImage& LabelPreview::Image() {
  if (stale_) {
    stale_ = false;
    // Without a render function the image is null and painting shows only the background. Clearing
    // scaled_ forces a rescale even when the new image has the old shown size.
    image_ = render_ ? render_() : QImage();
    scaled_ = QImage();
    UpdateMinimumSize();
  }
  return image_;
}

void LabelPreview::SetZoom(int zoom) {
  zoom = ClampedZoom(zoom);
  // An unchanged zoom writes no setting and emits no ZoomChanged, so the box echoing a change does
  // not loop.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  QSettings settings(UserSettingsPath(), QSettings::IniFormat);
  settings.setValue(QString::fromLatin1(kZoomKey), zoom_);
  UpdateMinimumSize();
  update();
  emit ZoomChanged(zoom_);
}

QSizeF LabelPreview::ScaleAt(double percent) const {
  if (image_.isNull()) return {0, 0};
  // Example: 100% on a 96 dpi screen for a 203 dpi image gives 96 / 203 ≈ 0.473 screen pixels per
  // image pixel, so the label appears at its physical size.
  return {percent / 100.0 * logicalDpiX() / DpiOf(image_.dotsPerMeterX()),
          percent / 100.0 * logicalDpiY() / DpiOf(image_.dotsPerMeterY())};
}

double LabelPreview::ShownPercent() const {
  if (zoom_ != kFit) return zoom_;
  if (image_.isNull()) return 100;
  const QSizeF real_size = ScaleAt(100);  // screen pixels per image pixel at the real size
  // The smaller of the two ratios keeps the whole label inside the margins: an 812-pixel-wide 203
  // dpi image is 384 screen pixels at 100%, so a 416-pixel-wide widget gives (416 − 16) / 384 ≈
  // 104%.
  const double across = (width() - 2.0 * kMargin) / (image_.width() * real_size.width());
  const double down = (height() - 2.0 * kMargin) / (image_.height() * real_size.height());
  return std::max(1.0, 100.0 * std::min(across, down));
}

int LabelPreview::SteppedZoom(int steps) const {
  const double shown = ShownPercent();
  if (steps > 0) {
    // The 0.5 tolerance treats a shown 150.2% as level 150, so stepping up goes to 200, not 150;
    // from a fit of 104%, up gives 125 and down gives 100.
    for (int level : kZoomLevels)
      if (level > shown + 0.5) return level;
    return kMaxZoom;
  }
  for (auto it = std::rbegin(kZoomLevels); it != std::rend(kZoomLevels); ++it)
    if (*it < shown - 0.5) return *it;
  return kMinZoom;
}

QSize LabelPreview::ShownSize() const {
  const QSizeF scale = ScaleAt(ShownPercent());
  return QSize(std::max(1, static_cast<int>(std::lround(image_.width() * scale.width()))),
               std::max(1, static_cast<int>(std::lround(image_.height() * scale.height()))));
}

void LabelPreview::UpdateMinimumSize() {
  // A zoomed label larger than the visible area makes the scroll box scroll.
  if (zoom_ == kFit || image_.isNull())
    setMinimumSize(0, 0);
  else
    setMinimumSize(ShownSize() + QSize(2 * kMargin, 2 * kMargin));
}

void LabelPreview::paintEvent(QPaintEvent*) {
  Image();
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (image_.isNull()) return;
  const QSize shown = ShownSize();
  // The smooth rescale is costly, so it is redone only when the shown size differs from the cached
  // copy's.
  if (scaled_.size() != shown)
    scaled_ = image_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Centred, but never nearer the top-left than the margin, so a label larger than the widget
  // starts at the margin and the scroll box reveals the rest.
  const QRect target(QPoint(std::max(kMargin, (width() - shown.width()) / 2),
                            std::max(kMargin, (height() - shown.height()) / 2)),
                     shown);
  painter.drawImage(target.topLeft(), scaled_);
  // The label's edge, just outside its own pixels.
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(target.adjusted(-1, -1, 0, 0));
}

void LabelPreview::wheelEvent(QWheelEvent* event) {
  // Without Ctrl, or on a purely horizontal wheel, the event is passed on.
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    event->ignore();  // the scroll box scrolls
    return;
  }
  // Only the sign of the delta counts: one level per event, however far the wheel turned.
  SetZoom(SteppedZoom(event->angleDelta().y() > 0 ? 1 : -1));
  event->accept();
}

void LabelPreview::showEvent(QShowEvent* event) {
  // The printer, and with it the resolution, may have changed elsewhere.
  Refresh();
  QWidget::showEvent(event);
}

QComboBox* MakeZoomBox(LabelPreview& preview, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("cbbPreviewZoom"));
  const QString hint = QStringLiteral("预览的缩放比例（Ctrl + 鼠标滚轮）");
  box->setToolTip(hint);
  box->setStatusTip(hint);
  box->addItem(QStringLiteral("适合"), LabelPreview::kFit);
  for (int level : kZoomLevels) box->addItem(QString::number(level) + QStringLiteral("%"), level);
  const auto show = [box](int zoom) {
    // The box's signals are blocked while it is set to the preview's zoom.
    const QSignalBlocker blocker(box);
    const int index = box->findData(zoom);
    if (index >= 0) {
      box->setCurrentIndex(index);
    } else {
      // A zoom between the levels (from an edited settings file).
      box->setCurrentIndex(-1);
      // The placeholder shows only while no item is current, so the odd percentage appears without
      // adding an item.
      box->setPlaceholderText(QString::number(zoom) + QStringLiteral("%"));
    }
  };
  show(preview.Zoom());
  QObject::connect(box, &QComboBox::activated, &preview,
                   [box, &preview](int index) { preview.SetZoom(box->itemData(index).toInt()); });
  QObject::connect(&preview, &LabelPreview::ZoomChanged, box, show);
  return box;
}

}  // namespace tagpress

/*
 * Sets a printer's paper to a label stock's sheet. A single-label sheet with no left or top margin
 * is treated as roll paper under a prefixed name, and any other sheet whose millimetre size is
 * exactly that of a standard size uses that standard size.
 */
#include "platform/qt/stock_paper.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cmath>

#include "platform/qt/paper_area.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

const QString kRollPaperPrefix = QStringLiteral("Label roll ");

}  // namespace

bool IsLabelRollPaper(const QPageSize& size) { return size.name().startsWith(kRollPaperPrefix); }

void UseStockPaper(QPrinter& printer, const TLabelStock& stock) {
  constexpr double kPointsPerMm = 72.0 / 25.4;
  // Rounding is up to whole points. The 1e-6 keeps an exact size from gaining a point through
  // floating-point error: 50.8 mm is exactly 144 points.
  const QSize points(static_cast<int>(std::ceil(stock.PageWidth * kPointsPerMm - 1e-6)),
                     static_cast<int>(std::ceil(stock.PageHeight * kPointsPerMm - 1e-6)));
  // A roll is one label per page, drawn from the paper's corner. IsLabelRollPaper recognises it by
  // its name prefix.
  const bool roll = stock.Columns == 1 && stock.Rows == 1 && stock.MarginLeft == 0 && stock.MarginTop == 0;
  const QString name = roll ? kRollPaperPrefix + QString::fromStdString(GbkToUtf8(stock.Name)) : QString();
  QPageSize size(points, name, QPageSize::ExactMatch);
  // A standard sheet (A4) keeps its own name and exact size.
  const QPageSize standard(QPageSize::id(QSizeF(stock.PageWidth, stock.PageHeight), QPageSize::Millimeter));
  // The standard size is used only when its millimetre size equals the stock's exactly. A near
  // match keeps the custom size.
  if (!roll && standard.isValid() && standard.size(QPageSize::Millimeter) == QSizeF(stock.PageWidth, stock.PageHeight))
    size = standard;
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageSize(size);
  UsePaperCoordinates(printer);
}

}  // namespace tagpress

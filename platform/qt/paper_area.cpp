#include "platform/qt/paper_area.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/qt/stock_paper.h"

namespace tagpress {

void UsePaperCoordinates(QPrinter& printer) { printer.setFullPage(true); }

QRect PaperArea(const QPrinter& printer) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  return QRect(0, 0, paper.width(), paper.height());
}

namespace {

// The paper less `edges` (in `units`), in dots at `resolution`.
QRect PaperLess(const QPageLayout& layout, const QMarginsF& edges, QPageLayout::Unit units, int resolution) {
  return QPageLayout(layout.pageSize(), layout.orientation(), edges, units).paintRectPixels(resolution);
}

// What a printer leaves unmarked: Qt gives a printer's layout its printable
// margins as margins (its minimum margins may be 0), and keeps them when it
// draws on the whole page.
QMarginsF UnprintableEdges(const QPageLayout& layout) {
  const QMarginsF margins = layout.margins();
  const QMarginsF minimum = layout.minimumMargins();
  return QMarginsF(std::max(margins.left(), minimum.left()), std::max(margins.top(), minimum.top()),
                   std::max(margins.right(), minimum.right()), std::max(margins.bottom(), minimum.bottom()));
}

// A PDF file is printed later on some printer: it keeps clear of what the
// system's default printer cannot mark, or else of the sixth of an inch
// most printers leave.
QRect PdfPrintableArea(const QPageLayout& layout, int resolution) {
  if (IsLabelRollPaper(layout.pageSize())) return PaperLess(layout, QMarginsF(), QPageLayout::Point, resolution);
  const QPrinterInfo default_printer = QPrinterInfo::defaultPrinter();
  if (!default_printer.isNull()) {
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(default_printer.printerName());
    probe.setPageOrientation(layout.orientation());
    if (probe.setPageSize(layout.pageSize())) {
      const QPageLayout hardware = probe.pageLayout();
      return PaperLess(layout, UnprintableEdges(hardware), hardware.units(), resolution);
    }
  }
  return PaperLess(layout, QMarginsF(12, 12, 12, 12), QPageLayout::Point, resolution);
}

}  // namespace

QRect PrintableAreaOnPaper(const QPrinter& printer) {
  const QRect paper = PaperArea(printer);
  const QPageLayout layout = printer.pageLayout();
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return PdfPrintableArea(layout, printer.resolution()).intersected(paper);
  return PaperLess(layout, UnprintableEdges(layout), layout.units(), printer.resolution()).intersected(paper);
}

}  // namespace tagpress

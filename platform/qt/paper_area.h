#pragma once
// Where a printer draws: from the paper's top-left corner, whatever margins
// the printer keeps, so that a margin is measured from the paper's edge on
// every path. The printable area is what the printer can mark.

#include <QRect>

class QPrinter;

namespace tagpress {

// Origin at the paper's corner, page rectangle = paper.
void UsePaperCoordinates(QPrinter& printer);
// The paper in device dots, at (0, 0).
QRect PaperArea(const QPrinter& printer);
// The printable part of the paper in the same dots: the paper less the
// printer's unprintable edges. A PDF file keeps clear of the edges the
// default printer cannot mark (a sixth of an inch without a printer), so
// that its headers and footers survive being printed.
QRect PrintableAreaOnPaper(const QPrinter& printer);

}  // namespace tagpress

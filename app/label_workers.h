#pragma once
// The page composer's drawing threads as printing and the window use them:
// each worker draws with its own copy of the barcode object and measures
// text on a small image of the pages' resolution, as the pages' canvas
// measures it.

#include <functional>
#include <memory>
#include <vector>

#include "barcode/barcode.h"
#include "print/compose_pages.h"

namespace tagpress {

// Draws one label with the given barcode object.
using WorkerDrawFunction = std::function<TEncodeReport(TBarcode&, Surface&, const TtgpDrawRec&)>;

// `count` workers (at least one) for pages of dpi_x × dpi_y dots per inch.
std::vector<std::unique_ptr<LabelWorker>> MakeLabelWorkers(int count, const TBarcode& barcode,
                                                           const WorkerDrawFunction& draw, int dpi_x, int dpi_y);

}  // namespace tagpress

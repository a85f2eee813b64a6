#pragma once
// For the symbologies no reader here decodes: the label's image compared,
// dot run by dot run, with the modules the symbol was meant to have.

#include <string>

#include "barcode/barcode.h"
#include "barcode/matrix_symbol.h"
#include "render/mono_image.h"

namespace tagpress {

// True when the bars `barcode` encodes (its Text at its Modul and Ratio),
// drawn with bars `bar_width_reduction` dots narrower, appear whole in the
// image: every bar and space of its exact width, over at least half
// the bar height (PostNet's short bars over half of their own height).
bool LinearPatternFound(const TMonoImage& image, TBarcode& barcode, int bar_width_reduction);

// True when the module matrix appears in the image with a module of at most
// `largest_module_x` dots across (and the same length down at the image's
// resolutions), every module's centre dot dark or light as meant.
bool MatrixPatternFound(const TMonoImage& image, const TModuleMatrix& matrix, int largest_module_x);

}  // namespace tagpress

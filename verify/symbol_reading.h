#pragma once
// Reading a label's 1-bit image with the in-process reader (ZXing), as a
// scanner would read the printed label.

#include <string>
#include <vector>

#include "render/mono_image.h"
#include "verify/expected_symbol.h"

namespace tagpress {

// The texts (UTF-8) of every symbol of the expected symbology found in the
// image, with the reader set up as `expected` asks (full ASCII Code 39, its
// check character, Codabar's start and stop characters). Empty when none is
// found; nothing is read for ReaderSymbology::None.
std::vector<std::string> ReadSymbols(const TMonoImage& image, const ExpectedSymbol& expected);

}  // namespace tagpress

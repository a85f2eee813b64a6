#pragma once
// QR Code's data mask, chosen by the penalty rules of its standard. Trying
// all eight masks inside libzint costs far more than the rest of a label, so
// the adapter has the library encode with mask 0, chooses the mask here from
// that one matrix and has the library encode once more with the mask chosen.

#include "barcode/matrix_symbol.h"

namespace tagpress {

// The mask (0 to 7) of the lowest penalty for the QR Code symbol `masked0`,
// which carries its data under mask 0 and whose format information names
// its error correction level; the first of equal penalties.
int BestQrMask(const TModuleMatrix& masked0);

}  // namespace tagpress

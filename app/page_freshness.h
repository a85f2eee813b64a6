#pragma once
// Fingerprints of what the user has: the template's keys, the label records
// and the start cell. The main window keeps the one its pages were composed
// from, so that it never prints pages of records or a design that are gone,
// and the one of the template as last opened or saved, so that it knows when
// there are changes to ask about.

#include <cstdint>

#include "data/record_list.h"
#include "print/compose_pages.h"
#include "template/barcode_file.h"

namespace tagpress {

std::uint64_t TemplateFingerprint(const TBarcodeFile& tpl);
// Everything a composition reads besides the printer.
std::uint64_t CompositionFingerprint(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                     const ComposeStart& start);

}  // namespace tagpress

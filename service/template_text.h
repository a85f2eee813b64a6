#pragma once
// A template given as the content of its file rather than a path.

#include <string>

#include "template/barcode_file.h"

namespace tagpress::service {

// Loads the template file content `gbk_text` into `store` as a template file
// is loaded by a run without a window: a file that reads only in part, that
// names no template key, or holds a value outside its key's range is refused
// with ETagpressError (GBK reason).
void LoadTemplateText(const std::string& gbk_text, TBarcodeFile& store);

// Refuses a template file content as LoadTemplateText() does. The last few
// texts that passed are remembered: a client that sends the same template
// with every job has it checked once.
void CheckTemplateText(const std::string& gbk_text);

}  // namespace tagpress::service

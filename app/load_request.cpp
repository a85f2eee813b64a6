#include "app/load_request.h"

#include <filesystem>

#include "template/key_ranges.h"

namespace tagpress {

bool LoadRequestedFiles(const RunRequest& request, TLabelRecordList& records, TBarcodeFile& store) {
  if (!request.DataFile) return false;
  records.LoadDataFile(*request.DataFile);
  const bool load_template = request.TemplateFile.has_value();
  if (load_template) {
    store.LoadFromFile(*request.TemplateFile);
    if (std::filesystem::path(*request.TemplateFile).filename() != "Default.bct")
      store.FileName = *request.TemplateFile;
  }
  // A window shows a value outside its range clamped; without one nobody
  // would see that, so the run refuses the template instead.
  if (request.Hidden) CheckTemplateRanges(store);
  return load_template;
}

}  // namespace tagpress

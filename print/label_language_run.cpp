#include "print/label_language_run.h"

#include "platform/text_codec.h"
#include "render/export_run.h"
#include "render/label_image.h"

namespace tagpress {

void WriteLabelsInLanguage(const std::vector<ExportRow>& rows, const LabelLanguageRun& run) {
  const LabelLanguageJob& job = run.Job;
  const ExportImageSize size = LabelImageSize(*run.Template, job.Dpi, job.Dpi);
  const std::unique_ptr<LabelBitmap> bitmap = run.CreateBitmap(size.Width, size.Height, job.Dpi, job.Dpi);
  if (!bitmap)
    throw ELabelLanguageError(GBK("内存不足，无法建立 ") + std::to_string(size.Width) + " x " +
                              std::to_string(size.Height) + GBK(" 点的标签图像。"));
  for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
    if (run.BeforeLabel) run.BeforeLabel(k);
    const TEncodeReport report = DrawLabelImage(*bitmap, *run.Template, *run.Barcode, rows[k - 1], job.Dpi, job.Dpi, true);
    run.Send(k, LabelInLanguage(bitmap->Mono(), job), report);
  }
}

}  // namespace tagpress

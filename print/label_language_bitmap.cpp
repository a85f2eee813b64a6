/*
 * Wraps the bitmaps of another factory so that drawing and the mono image pass straight through to
 * the wrapped bitmap, while saving ignores the export format and writes the label in the job's
 * printer language. The factory holds its own copy of the job.
 */
#include "print/label_language_bitmap.h"

namespace tagpress {

namespace {

class LabelLanguageBitmap : public LabelBitmap {
 public:
  LabelLanguageBitmap(std::unique_ptr<LabelBitmap> drawn, const LabelLanguageJob& job)
      : drawn_(std::move(drawn)), job_(job) {}

  Surface& Canvas() override { return drawn_->Canvas(); }
  // The label in the job's language, whatever format the export names.
  void Encode(ExportFormat, std::string& out) override { out = LabelInLanguage(drawn_->Mono(), job_); }
  TMonoImage Mono() const override { return drawn_->Mono(); }

 private:
  std::unique_ptr<LabelBitmap> drawn_;
  // Held by value, so the bitmap does not depend on the caller's job staying alive.
  LabelLanguageJob job_;
};

}  // namespace

LabelBitmapFactory LabelLanguageBitmapFactory(LabelBitmapFactory create, const LabelLanguageJob& job) {
  return [create = std::move(create), job](int width, int height, int dpi_x,
                                            int dpi_y) -> std::unique_ptr<LabelBitmap> {
    std::unique_ptr<LabelBitmap> drawn = create(width, height, dpi_x, dpi_y);
    // A failed creation is passed on as null, as `create` returned it.
    if (!drawn) return nullptr;
    return std::make_unique<LabelLanguageBitmap>(std::move(drawn), job);
  };
}

}  // namespace tagpress

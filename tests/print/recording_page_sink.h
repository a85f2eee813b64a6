/*
 * Implements PageSink for tests by keeping each page in its own RecordingSurface, so drawing can
 * be inspected page by page after a run. Page geometry is fixed at construction, and the printable
 * area can be overridden. BeginDocument clears any old pages and opens the first one, so it must
 * come before Canvas. Open and Aborted report how the document ended.
 */
#pragma once
// A page sink that keeps one recording surface per page.

#include <memory>
#include <optional>
#include <vector>

#include "platform/recording_surface.h"
#include "print/page_sink.h"

namespace tagpress::testing {

class RecordingPageSink : public PageSink {
 public:
  RecordingPageSink(int dpi_x, int dpi_y, int width, int height)
      : dpi_x_(dpi_x), dpi_y_(dpi_y), width_(width), height_(height) {}

  int DpiX() const override { return dpi_x_; }
  int DpiY() const override { return dpi_y_; }
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  // Until SetPrintableArea is called, this falls back to the base class's area.
  Rect PrintableArea() const override { return printable_ ? *printable_ : PageSink::PrintableArea(); }
  void SetPrintableArea(const Rect& area) { printable_ = area; }
  void SetTitle(const std::string& title) override { title_ = title; }
  void BeginDocument() override {
    pages_.clear();
    NewPage();
    open_ = true;
  }
  // Requires at least one page, which BeginDocument provides.
  Surface& Canvas() override { return *pages_.back(); }
  void NewPage() override { pages_.push_back(std::make_unique<RecordingSurface>(dpi_x_)); }
  void EndDocument() override { open_ = false; }
  // Aborted stays true through a later BeginDocument, which does not reset it.
  void AbortDocument() override {
    open_ = false;
    aborted_ = true;
  }
  int PageCount() const override { return static_cast<int>(pages_.size()); }

  // at() throws std::out_of_range for an index outside 0 to PageCount() - 1.
  RecordingSurface& Page(int index) { return *pages_.at(index); }
  const std::string& Title() const { return title_; }
  bool Open() const { return open_; }
  bool Aborted() const { return aborted_; }

 private:
  int dpi_x_, dpi_y_, width_, height_;
  std::string title_;
  bool open_ = false;
  bool aborted_ = false;
  std::optional<Rect> printable_;
  std::vector<std::unique_ptr<RecordingSurface>> pages_;
};

}  // namespace tagpress::testing

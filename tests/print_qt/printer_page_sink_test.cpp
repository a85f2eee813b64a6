/*
 * Draws the same two pages through PrinterPageSink into two PDF files. One file is recorded and
 * delivered when complete, and the other is drawn straight to the printer. Both are rendered with
 * pdftoppm, and the test requires the page images to be identical. PdfOutputFile wraps the
 * printer's output file and is committed once the sink's scope has closed.
 */
#include "platform/qt/printer_page_sink.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/pdf_output_file.h"
#include "tests/support/gui_application.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

// Two pages through the sink into a PDF file, each with a bar and a text.
void PrintTwoPages(const std::string& pdf, PageDelivery delivery) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  PdfOutputFile output(printer, pdf);
  {
    // The inner scope ends the sink's lifetime before output.Commit() runs.
    PrinterPageSink sink(printer, delivery);
    sink.BeginDocument();
    const int dpi = sink.DpiX();
    for (int page = 1; page <= 2; ++page) {
      if (page > 1) sink.NewPage();
      Surface& canvas = sink.Canvas();
      canvas.SetBrushStyle(BrushStyle::Solid);
      canvas.SetBrushColor(kColorBlack);
      // The bar sits one inch lower on each page: one inch down on page 1, two on page 2. The page
      // number in the text also differs, so the two pages render differently.
      canvas.FillRect({dpi, dpi * page, 2 * dpi, dpi * page + dpi / 2});
      SurfaceFont font;
      font.Name = "OCR-B 10 BT";
      font.Size = 12;
      canvas.SetFont(font);
      canvas.TextOut(dpi, 3 * dpi, "6901234567892 page " + std::to_string(page));
    }
    sink.EndDocument();
  }
  output.Commit();
}

// The rendered pages, in order.
std::vector<std::string> Pages(const TempDir& dir, const std::string& pdf, const std::string& name) {
  // Paths are single-quoted for the shell. pdftoppm writes name-1.pgm, name-2.pgm and so on, in
  // grey at 100 dpi.
  EXPECT_EQ(std::system(("pdftoppm -r 100 -gray '" + pdf + "' '" + dir.File(name) + "'").c_str()), 0);
  std::vector<std::string> pages;
  // Pages are collected in order until the first missing number.
  for (int page = 1; std::filesystem::exists(dir.File(name + "-" + std::to_string(page) + ".pgm")); ++page)
    pages.push_back(TempDir::Read(dir.File(name + "-" + std::to_string(page) + ".pgm")));
  return pages;
}

TEST(PrinterPageSink, PagesDrawnStraightOntoAPdfFileLookAsRecordedOnes) {
  test_support::EnsureGuiApplication();
  TempDir dir;
  PrintTwoPages(dir.File("recorded.pdf"), PageDelivery::WhenComplete);
  PrintTwoPages(dir.File("drawn.pdf"), PageDelivery::AsDrawn);
  const std::vector<std::string> recorded = Pages(dir, dir.File("recorded.pdf"), "recorded");
  ASSERT_EQ(recorded.size(), 2u);
  // The pages differ, so a sink that repeated one page would fail here.
  EXPECT_NE(recorded[0], recorded[1]);
  // Compares the PGM renderings byte for byte, so both delivery modes must yield identical pixels.
  EXPECT_TRUE(Pages(dir, dir.File("drawn.pdf"), "drawn") == recorded);
}

}  // namespace
}  // namespace tagpress

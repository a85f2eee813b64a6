#pragma once
// What the label benchmarks share: a Qt application for the bitmaps (off
// screen without a display) and the 40 x 30 mm EAN-13 label they measure.

#include <QGuiApplication>
#include <cstdlib>

#include "template/barcode_file.h"

namespace tagpress {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "tagpress_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(argc, argv);
}

inline TBarcodeFile Ean13Label() {
  TBarcodeFile tpl;
  tpl.SetBarType(bcCodeEAN13);
  tpl.SetLabelWidth(40);
  tpl.SetLabelHeight(30);
  return tpl;
}

}  // namespace tagpress

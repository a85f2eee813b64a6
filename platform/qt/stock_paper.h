#pragma once
// The paper of a label stock on a printer.

#include "print/stock_catalogue.h"

class QPageSize;
class QPrinter;

namespace tagpress {

// Makes the stock's sheet the printer's paper, portrait, drawn from its
// corner. Qt keeps custom sizes in whole points: they are rounded up, so
// the labels of a roll stock always fit their page.
// The paper of a roll stock (one label per page, from its corner) is named
// so that a PDF file made for it counts the whole page as printable: it is
// printed on that roll, not on an office printer with margins.
void UseStockPaper(QPrinter& printer, const TLabelStock& stock);

// True for the paper UseStockPaper gives a roll stock.
bool IsLabelRollPaper(const QPageSize& size);

}  // namespace tagpress

/*
 * Turns one claimed job into a print run: the job's template text fills a barcode store, each
 * record is repeated Copies times into one record list, and PrintUnattended prints it to the named
 * printer or, when no printer is named, into `pdf_path`. An ETagpressError becomes the outcome's
 * Error; other exceptions leave the function.
 */
#include "service/job_printing.h"

#include <QString>

#include "app/unattended_print.h"
#include "barcode/barcode.h"
#include "data/record_list.h"
#include "platform/errors.h"
#include "platform/qt/printer_service.h"
#include "platform/text_codec.h"
#include "print/label_text_context.h"
#include "service/job_request.h"
#include "service/template_text.h"

namespace tagpress::service {

JobOutcome PrintJob(const ClaimedJob& job, const std::string& pdf_path, const std::function<void()>& handed_over) {
  JobOutcome outcome;
  try {
    TBarcodeFile store;
    LoadTemplateText(job.TemplateText, store);
    std::vector<TLabelRecord> labels;
    // Copies of a record stay together: records A and B with Copies 2 give A, A, B, B, so Labels
    // is 4.
    for (const TLabelRecord& record : RecordsOfJob(job.RecordsJson))
      for (int copy = 0; copy < job.Copies; ++copy) labels.push_back(record);
    // Labels is set before printing starts, so it is reported even when the printer turns out
    // unknown or printing fails.
    outcome.Labels = static_cast<int>(labels.size());
    TLabelRecordList records;
    records.AppendRecords(std::move(labels));

    PrinterService printers;
    // An empty printer marks a PDF job; `pdf_path` is used only then.
    if (job.Printer.empty()) {
      printers.SetPdfOutput(QString::fromStdString(pdf_path));
    } else if (!printers.SelectPrinter(QString::fromStdString(job.Printer))) {
      outcome.Error = "unknown printer: " + job.Printer;
      return outcome;
    }
    // Label texts run with file changes forbidden, as in every label expansion.
    LabelTextContext expander;
    TBarcode barcode;
    UnattendedPrintOptions options;
    options.Title = "tagpress " + job.Id;
    options.PagesComposed = handed_over;
    // The caller's `handed_over` callback travels in the options as PagesComposed.
    const UnattendedPrintResult result = PrintUnattended(store, records, expander, barcode, printers, options);
    outcome.Printed = result.Printed;
    outcome.Pages = result.Pages;
    // The print result's error is GBK and may be empty; the outcome's Error is kept in UTF-8.
    outcome.Error = GbkToUtf8(result.Error);
  } catch (const ETagpressError& error) {
    outcome.Error = GbkToUtf8(error.what());
  }
  return outcome;
}

}  // namespace tagpress::service

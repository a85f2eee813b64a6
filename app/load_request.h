#pragma once
// The load phase of the command line: the data file into the record list,
// the template file into the template store; and the checks every run makes
// of the files it was given before it writes anything.

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "data/record_list.h"
#include "data/record_source.h"
#include "platform/errors.h"
#include "template/barcode_file.h"

namespace tagpress {

// The command line names files the run cannot use.
class ERequestError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};

// Without a data file, only loads the template opened alone (OpenedTemplate)
// and makes it the store's file; returns whether it did. Otherwise appends the data file's records; loads the
// template file when there is one and makes it the store's file (except a
// file named exactly "Default.bct"). Returns whether a template was loaded.
// A template argument that is not an existing file (missing, a folder) is
// refused with ERequestError before anything is loaded; file errors propagate.
// A run without a window (`-h`) then refuses a template value outside its
// key's range (ETemplateRangeError, naming the key). File errors propagate.
//
// Workbooks, data files with --header and databases are read as tables of
// named fields: the whole source first (through `reader` for those that need
// Qt), then the template, whose FieldDigits, FieldUpText and FieldDownText
// choose the columns of the three texts; a failure leaves the records as
// they were.
bool LoadRequestedFiles(const RunRequest& request, TLabelRecordList& records, TBarcodeFile& store,
                        const TRecordTableReader& reader = {});

// The record source a request names.
TRecordSource RecordSourceOf(const RunRequest& request);

// The data file or database a request reads, for messages.
std::string SourceName(const RunRequest& request);

// A run without a window starts from the working template when the request
// names no template of its own. A damaged working template is reported on
// `err` (and kept aside, as at the window's start); the run goes on with what
// was read.
void LoadStartingTemplate(const RunRequest& request, TBarcodeFile& store, std::FILE* err);

// Refuses (ERequestError) an output file that is one of the run's input files
// (the data file, the template, the working template), however it is spelled:
// files compare by identity, so another path or a link to them is caught too.
void RefuseOutputOverInputs(const std::string& output, const RunRequest& request,
                            const std::string& working_template);

// Refuses (ERequestError, "no records in FILE") a run without a window that
// loaded no record: it would print or write the template's sample label.
void RequireRecords(const TLabelRecordList& records, const std::string& data_file);

}  // namespace tagpress

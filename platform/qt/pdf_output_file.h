#pragma once
// The file a PDF print job writes, checked on every write.
//
// Qt's PDF writer does not notice failed writes: on a full disk it leaves a
// truncated file and reports success. Here the printer writes into a pipe;
// a reader thread copies what arrives into the target and keeps the first
// failure with the system's reason. A regular file (or a new one) is written
// as a temporary file in the same folder and renamed into place only when
// the whole job was written; anything else (a device such as /dev/full, a
// pipe) is written in place, since a rename would replace it.

#include <string>
#include <thread>

class QPrinter;

namespace tagpress {

class PdfOutputFile {
 public:
  // Opens the target (or its temporary file) and points `printer`, which must
  // be in PDF mode, at the pipe. Throws EFileError when the target cannot be
  // opened (missing folder, no permission, a folder).
  PdfOutputFile(QPrinter& printer, std::string path);
  // Discards the output unless it was committed: no partial file is left.
  // The printer's painter must have ended before.
  ~PdfOutputFile();

  PdfOutputFile(const PdfOutputFile&) = delete;
  PdfOutputFile& operator=(const PdfOutputFile&) = delete;

  // After the job ended: waits for the last bytes, flushes them to disk and
  // moves the file into place. Throws EFileError with the system's reason
  // ("No space left on device") when any write failed; the target is then
  // as it was before the job.
  void Commit();

 private:
  void CopyFromPipe();
  void StopReader();

  QPrinter& printer_;
  std::string path_;
  std::string temporary_;  // empty when the target is written in place
  int target_fd_ = -1;
  int pipe_read_ = -1;
  int pipe_write_ = -1;
  int error_number_ = 0;  // the first failure of the reader
  std::thread reader_;
  bool committed_ = false;
};

}  // namespace tagpress

/*
 * Sits between a QPrinter in PDF mode and the target path. The constructor opens the target (or a
 * temporary sibling) and a pipe, starts a reader thread that copies from the pipe to the target,
 * and points the printer at the pipe's writing end through /proc/self/fd. Commit closes the
 * writing end, joins the reader, reports its first error, syncs the file and renames the temporary
 * into place. Without a Commit, the destructor unlinks the temporary; in both cases it points the
 * printer back at the path.
 */
#include "platform/qt/pdf_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPrinter>
#include <cerrno>
#include <filesystem>

#include "platform/errors.h"

namespace tagpress {

namespace {

[[noreturn]] void ThrowFileError(const std::string& path, int error_number) {
  throw EFileError(path, SystemErrorText(error_number));
}

// Writes all of `size` bytes; the failure's errno, or 0.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // Interrupted by a signal: the same write is retried.
      if (errno == EINTR) continue;
      return errno;
    }
    // A short write advances past what was written, and the loop sends the rest.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once; a mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PdfOutputFile::PdfOutputFile(QPrinter& printer, std::string path) : printer_(printer), path_(std::move(path)) {
  struct stat target {};
  const bool exists = ::stat(path_.c_str(), &target) == 0;
  // An existing non-regular file, such as a device or a FIFO, is opened in place without O_CREAT.
  if (exists && !S_ISREG(target.st_mode)) {
    target_fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (target_fd_ < 0) ThrowFileError(path_, errno);
  } else {
    const std::filesystem::path target_path(path_);
    const std::filesystem::path folder = target_path.parent_path();
    // A hidden name next to the target keeps the rename on one filesystem: out.pdf becomes
    // .out.pdf.tmpXXXXXX, and mkostemp fills in the X's.
    std::string name = "." + target_path.filename().string() + ".tmpXXXXXX";
    temporary_ = folder.empty() ? name : (folder / name).string();
    target_fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (target_fd_ < 0) {
      const int error_number = errno;
      temporary_.clear();
      ThrowFileError(path_, error_number);
    }
    // The file keeps the mode of the one it replaces.
    if (::fchmod(target_fd_, exists ? target.st_mode & 07777 : NewFileMode()) != 0) {
      // errno is saved first, since close and unlink may change it.
      const int error_number = errno;
      ::close(target_fd_);
      ::unlink(temporary_.c_str());
      ThrowFileError(path_, error_number);
    }
  }
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    const int error_number = errno;
    ::close(target_fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    ThrowFileError(path_, error_number);
  }
  pipe_read_ = pipe_ends[0];
  pipe_write_ = pipe_ends[1];
  // The reader starts before the printer is pointed at the pipe, so a full pipe buffer always has
  // someone draining it.
  reader_ = std::thread([this] { CopyFromPipe(); });
  // The printer opens its own descriptor of the pipe's writing end.
  printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(pipe_write_));
}

PdfOutputFile::~PdfOutputFile() {
  StopReader();
  if (target_fd_ >= 0) ::close(target_fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  // Points the printer back at the path, since the /proc name of the pipe no longer exists.
  printer_.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(path_)));
}

void PdfOutputFile::CopyFromPipe() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(pipe_read_, buffer, sizeof buffer);
    // End of file comes only once both the printer's descriptor and pipe_write_ are closed.
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error_number_ == 0) error_number_ = errno;
      return;
    }
    // After a failure the rest is still read, so the printer never blocks.
    if (error_number_ == 0) error_number_ = WriteAll(target_fd_, buffer, static_cast<size_t>(n));
  }
}

void PdfOutputFile::StopReader() {
  // Closing this end lets the reader reach end of file once the printer's painter has ended; the
  // join then waits for the last bytes.
  if (pipe_write_ >= 0) ::close(pipe_write_);
  pipe_write_ = -1;
  if (reader_.joinable()) reader_.join();
  if (pipe_read_ >= 0) ::close(pipe_read_);
  pipe_read_ = -1;
}

void PdfOutputFile::Commit() {
  StopReader();
  if (error_number_ != 0) ThrowFileError(path_, error_number_);
  // Only a temporary is synced; a device written in place is left as it is.
  if (!temporary_.empty() && ::fsync(target_fd_) != 0) ThrowFileError(path_, errno);
  const int fd = target_fd_;
  // Cleared before close so that the destructor never closes it a second time, even when close
  // fails.
  target_fd_ = -1;
  if (::close(fd) != 0) ThrowFileError(path_, errno);
  // The rename replaces the old file in one step, so the target is either the old file or the
  // whole new one.
  if (!temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowFileError(path_, errno);
  committed_ = true;
}

}  // namespace tagpress

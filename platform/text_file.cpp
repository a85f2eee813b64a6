/*
 * Reads and writes the program's text files with POSIX calls and reports failures as EFileError
 * carrying the system's error text. Reading takes a file's bytes whole, cuts them at the first NUL
 * and splits them into lines at CR, LF or CR LF; data files are first turned from UTF-8 into GBK
 * when they look like UTF-8. Writing joins lines with CR LF and swaps the file in through a
 * temporary file beside it that is renamed over the old one. RemoveStaleTemporaries finds
 * leftovers by the exact name pattern TemporaryNameBeside gives, so the two must change together.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "platform/errors.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

// Closes the descriptor on every exit path. release gives up ownership so a caller can call close
// itself and check its result without the destructor closing it a second time.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

[[noreturn]] void ThrowFileError(const std::string& path, int error_number) {
  throw EFileError(path, SystemErrorText(error_number));
}

// write may take fewer bytes than asked, so the loop continues from where it stopped; EINTR
// retries without moving forward.
void WriteAll(int fd, std::string_view content, const std::string& path) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(path, errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// A temporary file beside `path` is named "." + its file name + ".tmp" +
// 16 lowercase hex digits.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr size_t kTemporaryDigits = 16;

std::string TemporaryPrefix(const std::filesystem::path& p) {
  return "." + p.filename().string() + std::string(kTemporaryMark);
}

// For "data/list.txt" this gives "data/.list.txt.tmp" followed by 16 hex digits; a path with no
// folder gives the bare name, which is in the current directory. %016llx zero-pads, so there are
// always exactly 16 lowercase digits, which IsTemporaryNameOf demands.
std::string TemporaryNameBeside(const std::string& path) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  char digits[kTemporaryDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
  std::filesystem::path p(path);
  std::filesystem::path dir = p.parent_path();
  std::string name = TemporaryPrefix(p) + digits;
  return dir.empty() ? name : (dir / name).string();
}

// The length check comes first: with the prefix ".a.tmp" (6 bytes), only 22-byte names can match.
bool IsTemporaryNameOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporaryDigits || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// A directory is turned away explicitly with EISDIR. st_size only sizes the reservation; the loop
// reads until read returns 0, so a file whose size changes is still read to its end.
std::string ReadFileBytes(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowFileError(path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowFileError(path, errno);
  if (S_ISDIR(st.st_mode)) ThrowFileError(path, EISDIR);
  std::string content;
  if (st.st_size > 0) content.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(path, errno);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

// A CR LF pair ends one line. "a\n\nb" gives "a", "", "b"; "a\n" gives only "a", because no line
// is handed over after a final line end.
void ForEachTextLine(std::string_view text, const std::function<void(std::string_view line)>& take) {
  size_t start = 0;
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      take(text.substr(start, i - start));
      if (c == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < size) take(text.substr(start));
}

TextLines SplitTextLines(std::string_view text) {
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  TextLines lines;
  ForEachTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

size_t LineOfOffset(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1;
  for (size_t i = 0; i < offset; ++i) {
    // A line end is counted at its last byte: the LF of a CR LF pair.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

std::string JoinTextLines(const TextLines& lines) {
  size_t total = 0;
  for (const auto& line : lines) total += line.size() + 2;
  std::string text;
  text.reserve(total);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

TextLines ReadTextLines(const std::string& path) { return SplitTextLines(ReadFileBytes(path)); }

// With a byte-order mark, everything after it is converted, NUL included, and SplitTextLines cuts
// at the NUL afterwards. Without one, only the bytes before the first NUL are judged and
// converted. find returns npos when there is no NUL, and substr then keeps the whole text.
std::string DataFileTextToGbk(std::string bytes) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const std::string_view view(bytes);
  if (view.substr(0, kBom.size()) == kBom) return Utf8ToGbk(view.substr(kBom.size()));
  // The NUL rule applies before the encoding is judged.
  std::string_view text = view.substr(0, view.find('\0'));
  if (LooksLikeUtf8(text)) return Utf8ToGbk(text);
  return bytes;
}

TextLines ReadDataFileLines(const std::string& path) {
  return SplitTextLines(DataFileTextToGbk(ReadFileBytes(path)));
}

void WriteTextLines(const std::string& path, const TextLines& lines) {
  ReplaceFileAtomically(path, JoinTextLines(lines));
}

void ReplaceFileAtomically(const std::string& path, std::string_view content, DiskFlush flush) {
  // Keep the permissions of an existing file; new files get the usual 0666 & ~umask.
  mode_t mode = 0666;
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) ThrowFileError(path, EISDIR);
  // Only the permission bits (07777) are copied, so the file type is not passed to fchmod.
  if (exists) mode = old.st_mode & 07777;

  const std::string temporary = TemporaryNameBeside(path);
  // O_EXCL makes a name that already exists fail instead of being opened. Mode 0600 holds until
  // the content is written and the final mode is set.
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  // Errors name the target path, even when the temporary file is what failed.
  if (fd.get() < 0) ThrowFileError(path, errno);
  try {
    WriteAll(fd.get(), content, path);
    if (exists) {
      if (::fchmod(fd.get(), mode) != 0) ThrowFileError(path, errno);
    } else {
      // umask can only be read by setting it, so the old mask is put back at once.
      mode_t mask = ::umask(0);
      ::umask(mask);
      if (::fchmod(fd.get(), 0666 & ~mask) != 0) ThrowFileError(path, errno);
    }
    // fsync comes before rename so the new bytes are on the disk before the name points at them.
    if (flush == DiskFlush::Wait && ::fsync(fd.get()) != 0) ThrowFileError(path, errno);
    if (::close(fd.release()) != 0) ThrowFileError(path, errno);
    // The temporary file is in the same folder as path, so rename replaces the old file in one
    // step. Nothing after a successful rename can throw, so the catch never removes a file that is
    // already in place.
    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowFileError(path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

int RemoveStaleTemporaries(const std::string& path, int min_age_seconds) {
  const std::filesystem::path p(path);
  // A path with no folder part is searched for in the current directory. Errors while listing the
  // folder end the loop through error; they are not thrown.
  const std::filesystem::path dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
  const std::string prefix = TemporaryPrefix(p);
  const time_t now = ::time(nullptr);
  int removed = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(dir, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::filesystem::path& entry = it->path();
    if (!IsTemporaryNameOf(entry.filename().string(), prefix)) continue;
    struct stat st {};
    // Never follow a link, never touch another user's file.
    if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Age is measured from the last modification: with a limit of 3600 seconds, a file written 600
    // seconds ago is kept.
    if (now - st.st_mtime < min_age_seconds) continue;
    if (::unlink(entry.c_str()) == 0) ++removed;
  }
  return removed;
}

// stat follows links, so a link to a regular file counts as one.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tagpress

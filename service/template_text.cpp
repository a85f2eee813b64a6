/*
 * Loads template text held in memory by writing it to a private temporary file and loading that
 * into a TBarcodeFile, then checking the key ranges. CheckTemplateText keeps a process-wide list
 * of texts that already passed, guarded by one mutex, so a repeated template skips the load.
 */
#include "service/template_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "template/key_ranges.h"

namespace tagpress::service {

namespace {

// A file of its own in the temporary folder, removed when it goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content) {
    path_ = (std::filesystem::temp_directory_path() / "tagpress-template-XXXXXX").string();
    // mkstemp replaces the trailing XXXXXX in place and creates the file exclusively, so path_
    // must be a writable buffer ending in those six characters.
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw EFileError(path_, SystemErrorText(errno));
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // errno is saved before close() can change it, so the message names the write's failure.
    const int write_error = errno;
    ::close(fd);
    if (!written) {
      ::unlink(path_.c_str());
      throw EFileError(path_, SystemErrorText(write_error));
    }
  }
  ~TemporaryFile() { ::unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

constexpr std::size_t kRememberedTemplates = 32;

std::mutex passed_mutex;
std::deque<std::string> passed_texts;  // the latest last

}  // namespace

void LoadTemplateText(const std::string& gbk_text, TBarcodeFile& store) {
  const TemporaryFile file(gbk_text);
  const TBarcodeFile::LoadDamage damage = store.LoadFromFile(file.Path());
  if (damage.ReadInPart()) throw ETagpressError(damage.Reason);
  CheckTemplateRanges(store);
}

void CheckTemplateText(const std::string& gbk_text) {
  {
    std::lock_guard lock(passed_mutex);
    if (std::find(passed_texts.begin(), passed_texts.end(), gbk_text) != passed_texts.end()) return;
  }
  // The lock is not held while the template loads, so other checks are not kept waiting behind a
  // slow one.
  TBarcodeFile store;
  LoadTemplateText(gbk_text, store);
  std::lock_guard lock(passed_mutex);
  passed_texts.push_back(gbk_text);
  // The oldest text goes first: with 32 remembered, the 33rd to pass pushes out the one at the
  // front.
  if (passed_texts.size() > kRememberedTemplates) passed_texts.pop_front();
}

}  // namespace tagpress::service

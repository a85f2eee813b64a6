#pragma once
// Text files as lists of lines, the form every file of the program takes
// (templates, data files).
//
// Reading: a carriage return, a line feed or the pair ends a line; a NUL byte
// ends the text; the last line needs no line end. Writing: every line ends
// with CR LF, there is no byte-order mark, and the file is replaced
// atomically so a failed save leaves the old file as it was.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tagpress {

using TextLines = std::vector<std::string>;

// The whole content of a file. Throws EFileError when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Splits text into lines by the reading rules above.
TextLines SplitTextLines(std::string_view text);

// Hands each line of `text` to `take` in order, by the line-end rules above
// (NUL bytes are not looked at: the caller decides what they mean).
void ForEachTextLine(std::string_view text, const std::function<void(std::string_view line)>& take);

// The number (from 1) of the line that holds the byte at `offset`, counting
// line ends by the reading rules above.
std::size_t LineOfOffset(std::string_view text, std::size_t offset);

// Joins lines, each followed by CR LF.
std::string JoinTextLines(const TextLines& lines);

// Reads a file of GBK text as lines (bytes unchanged).
TextLines ReadTextLines(const std::string& path);

// Reads an input data file as GBK lines. A file with a UTF-8 byte-order mark,
// or one that is valid UTF-8 and holds multi-byte sequences, is taken as
// UTF-8 and converted to GBK; anything else is taken as GBK already.
TextLines ReadDataFileLines(const std::string& path);

// Converts the text of an input file to GBK by the rule of ReadDataFileLines.
// GBK text comes back as it is, without a copy.
std::string DataFileTextToGbk(std::string bytes);

// Writes lines (GBK bytes unchanged) with CR LF, replacing the file atomically.
void WriteTextLines(const std::string& path, const TextLines& lines);

// Whether a replacement waits until its bytes are on the disk.
enum class DiskFlush { Wait, Skip };

// Replaces the file at `path` with `content`: writes a temporary file in the
// same folder, flushes it to disk (unless told to skip that, for files that
// are cheap to make again) and renames it over the old one. On any failure
// the old file is untouched and EFileError is thrown.
void ReplaceFileAtomically(const std::string& path, std::string_view content,
                           DiskFlush flush = DiskFlush::Wait);

// Removes what interrupted replacements of `path` left behind: temporary
// files of exactly the name ReplaceFileAtomically gives them, owned by this
// user and not written to for `min_age_seconds` (so a save under way in
// another process is left alone). Returns how many were removed; files that
// cannot be removed are left.
int RemoveStaleTemporaries(const std::string& path, int min_age_seconds);

// True when `path` names an existing regular file (or a link to one).
bool FileExists(const std::string& path);

// True when `path` names an existing directory.
bool DirectoryExists(const std::string& path);

}  // namespace tagpress

#pragma once
// What a barcode carries compared with the data it was asked to carry, and
// the lines that tell the user when the two differ.

#include <string>
#include <string_view>

namespace tagpress {

// `text` without the blanks and control characters around it, which
// digits-only symbologies drop before encoding.
std::string_view TrimBlanksAndControls(std::string_view text);

struct TEncodeReport {
  std::string Given;    // the data asked for, without surrounding blanks and control characters
  std::string Encoded;  // what the bars carry, as the label shows it; empty when Failed
  bool Failed = false;  // the data cannot be encoded at all
  std::string Reason{};  // why it failed, when the encoder says (GBK); may be empty

  // True when the bars carry other data than given: padded, cut, a check
  // digit replaced, characters dropped or replaced. The given data followed
  // by one check character is no change.
  bool Changed() const;
  // Changed or Failed.
  bool Warns() const { return Failed || Changed(); }
};

// The line reporting record `record` (from 1) whose bars carry other data
// than given, or that cannot be encoded at all (GBK).
std::string EncodeWarningText(int record, const TEncodeReport& report);
std::string EncodeFailedText(int record, const TEncodeReport& report);
// Whichever of the two applies; empty when the record encodes as given.
std::string EncodeReportText(int record, const TEncodeReport& report);

}  // namespace tagpress

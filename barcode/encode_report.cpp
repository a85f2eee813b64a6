/*
 * Compares what a barcode carries with the data it was asked for, and builds the GBK line that
 * tells the user when they differ. Changed trims both sides before comparing, so surrounding
 * blanks never count as a change. EncodeReportText puts the failure line before the warning line
 * and returns empty when neither applies.
 */
#include "barcode/encode_report.h"

#include "platform/text_codec.h"

namespace tagpress {

// Every byte at or below space (0x20) counts as a blank, control characters included; bytes above
// 127 stay because of the unsigned cast. An all-blank text gives an empty view.
std::string_view TrimBlanksAndControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

namespace {

std::string RecordPrefix(int record) {
  return GBK("第 ") + std::to_string(record) + GBK(" 条记录：条码数字 ");
}

}  // namespace

bool TEncodeReport::Changed() const {
  // A failed encode leaves Encoded empty, which would always compare as changed; failure is
  // reported on its own line instead.
  if (Failed) return false;
  const std::string_view given = TrimBlanksAndControls(Given);
  const std::string_view encoded = TrimBlanksAndControls(Encoded);
  if (encoded == given) return false;
  // Given "123", encoded "1234" is one appended check digit, so no change; encoded "0123" is also
  // one longer but does not start with "123", so it counts as changed.
  const bool check_appended = encoded.size() == given.size() + 1 && encoded.starts_with(given);
  return !check_appended;
}

std::string EncodeWarningText(int record, const TEncodeReport& report) {
  return RecordPrefix(record) + "\"" + report.Given + "\"" + GBK(" 被编码为 ") + "\"" + report.Encoded + "\"";
}

std::string EncodeFailedText(int record, const TEncodeReport& report) {
  std::string text = RecordPrefix(record) + "\"" + report.Given + "\"" + GBK(" 不符合规范，无法编码");
  if (!report.Reason.empty()) text += GBK("：") + report.Reason;
  return text;
}

std::string EncodeReportText(int record, const TEncodeReport& report) {
  if (report.Failed) return EncodeFailedText(record, report);
  if (report.Changed()) return EncodeWarningText(record, report);
  return {};
}

}  // namespace tagpress

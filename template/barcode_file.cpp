/*
 * Keeps every template setting as a Name=Value line in lines_, found by a name match that ignores
 * letter case, and typed reads parse the text after the equals sign. Number and boolean reads fall
 * back to a static store built by Reset(), then to the key table's absent value. Writes pass
 * through the optional change events and set modified_. Loading replaces the lines from a GBK
 * file, then decodes the three font keys into their TFont objects.
 */
#include "template/barcode_file.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "template/number_text.h"

namespace tagpress {

namespace {

// The name must end exactly at the first '=': "Bar" does not match "BarHeight=8", and a line
// without '=' never matches.
bool NameMatches(const std::string& line, std::string_view name) {
  const size_t equals = line.find('=');
  return equals == name.size() && SameTextAscii(std::string_view(line).substr(0, equals), name);
}

double AbsentNumber(std::string_view name) {
  const TemplateKey* key = FindTemplateKey(name);
  return key ? key->absent : 0;
}

const char* BoolText(bool value) { return value ? "-1" : "0"; }

// Decides whether a file is a template at all: a line counts only if the text before its first '='
// names a known key.
bool NamesTemplateKey(const std::string& line) {
  const size_t equals = line.find('=');
  return equals != std::string::npos && FindTemplateKey(std::string_view(line).substr(0, equals));
}

std::string TemplateFileName(const std::string& path) {
  return GBK("模板文件") + " \"" + Utf8ToGbk(path) + "\"";
}

std::string TemplateDamage(const std::string& path, size_t line, const std::string& what) {
  return TemplateFileName(path) + GBK(" 已损坏：第 ") + std::to_string(line) + GBK(" 行") + what;
}

}  // namespace

TBarcodeFile::TBarcodeFile() { Reset(); }

int TBarcodeFile::FindLine(std::string_view name) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (NameMatches(lines_[i], name)) return static_cast<int>(i);
  return -1;
}

const std::string* TBarcodeFile::ValueOf(std::string_view name) const {
  int index = FindLine(name);
  return index < 0 ? nullptr : &lines_[index];
}

const std::string* TBarcodeFile::ValueOrDefaultOf(std::string_view name) const {
  if (const std::string* line = ValueOf(name)) return line;
  // Reset reads no number, so building the defaults never comes back here.
  static const TBarcodeFile defaults;
  return defaults.ValueOf(name);
}

double TBarcodeFile::ReadReal(std::string_view name) const {
  const std::string* line = ValueOrDefaultOf(name);
  if (!line) return AbsentNumber(name);
  // FindLine matched exactly name.size() characters before '=', so name.size() + 1 is the value's
  // start whatever the line's letter case; unparsable text reads as 0.
  return TryTextToFloat(std::string_view(*line).substr(name.size() + 1)).value_or(0);
}

int TBarcodeFile::ReadInt(std::string_view name) const {
  const std::string* line = ValueOrDefaultOf(name);
  if (!line) return static_cast<int>(AbsentNumber(name));
  return TryTextToInt(std::string_view(*line).substr(name.size() + 1)).value_or(0);
}

bool TBarcodeFile::ReadBool(std::string_view name) const {
  const std::string* line = ValueOrDefaultOf(name);
  if (!line) return AbsentNumber(name) != 0;
  return ParseBool(std::string_view(*line).substr(name.size() + 1)).value_or(false);
}

std::string TBarcodeFile::ReadText(std::string_view name) const {
  const std::string* line = ValueOf(name);
  // Text keys skip the defaults, so a loaded file without UpText reads empty rather than the
  // new-template text.
  return line ? line->substr(name.size() + 1) : std::string();
}

void TBarcodeFile::Write(std::string_view name, const Value& value, const std::string& new_text,
                         const std::string& existing_text) {
  const std::string key(name);
  bool allow = true;
  if (OnBeforeChange) OnBeforeChange(key, value, allow);
  if (!allow) return;
  int index = FindLine(name);
  // A key with no line is appended, even a text key written empty; an existing text key written
  // empty loses its line; any other existing line is rewritten in place. A vetoed write changes
  // nothing and leaves modified_ as it was.
  if (index < 0) {
    lines_.push_back(key + "=" + new_text);
  } else if (std::holds_alternative<std::string>(value) && existing_text.empty()) {
    lines_.erase(lines_.begin() + index);
  } else {
    lines_[index] = key + "=" + existing_text;
  }
  modified_ = true;
  if (OnAfterChange) OnAfterChange(key, value);
}

void TBarcodeFile::WriteReal(std::string_view name, double value) {
  // A new line takes two decimals and an existing one takes FloatToText's form, so the same number
  // may be written differently depending on whether its line already existed.
  Write(name, value, FormatFixed(value, 2), FloatToText(value));
}

void TBarcodeFile::WriteInt(std::string_view name, int value) {
  const std::string text = std::to_string(value);
  Write(name, value, text, text);
}

void TBarcodeFile::WriteBool(std::string_view name, bool value) {
  Write(name, value, BoolText(value), BoolText(value));
}

void TBarcodeFile::WriteText(std::string_view name, const std::string& value) {
  Write(name, value, value, value);
}

void TBarcodeFile::SetFont(TFont& target, std::string_view key, const TFont& font) {
  target = font;
  WriteText(key, FontToText(font));
}

void TBarcodeFile::SetBarTextFont(const TFont& font) { SetFont(bar_text_font_, "BarTextFont", font); }
void TBarcodeFile::SetUpTextFont(const TFont& font) { SetFont(up_text_font_, "UpTextFont", font); }
void TBarcodeFile::SetDownTextFont(const TFont& font) { SetFont(down_text_font_, "DownTextFont", font); }

void TBarcodeFile::DecodeFonts() {
  const std::pair<const char*, TFont*> fonts[] = {
      {"UpTextFont", &up_text_font_}, {"DownTextFont", &down_text_font_}, {"BarTextFont", &bar_text_font_}};
  for (const auto& [key, font] : fonts) TextToFont(ReadText(key), *font);
}

TBarcodeFile::LoadDamage TBarcodeFile::LoadFromFile(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  // Text after the first NUL is dropped; with no NUL, nul is npos and substr keeps everything.
  const size_t nul = bytes.find('\0');
  const std::string_view text = std::string_view(bytes).substr(0, nul);
  TextLines lines = SplitTextLines(text);
  // Whatever names no key is no template (random bytes, an image, a data
  // file): taking it would leave a design of zeros.
  if (std::none_of(lines.begin(), lines.end(), NamesTemplateKey))
    throw EFileError(path, GBK("不是条码模板文件，没有打开"));
  LoadDamage damage;
  // One reason at most: when a NUL is found, the GBK check is not made.
  if (nul != std::string::npos) {
    damage.Reason = TemplateDamage(path, LineOfOffset(bytes, nul), GBK("含有空字节(NUL)，其后的内容没有读入"));
  } else if (const size_t bad = FirstInvalidGbkByte(text); bad != std::string_view::npos) {
    damage.Reason = TemplateDamage(path, LineOfOffset(text, bad), GBK("含有无法识别的字节"));
  }
  lines_ = std::move(lines);
  try {
    DecodeFonts();
  } catch (const EConvertError& error) {
    // The decode error is thrown again with the file's name in front.
    throw EConvertError(TemplateFileName(path) + ": " + error.what());
  }
  return damage;
}

TBarcodeFile::Snapshot TBarcodeFile::TakeSnapshot() const {
  return Snapshot{lines_, bar_text_font_, up_text_font_, down_text_font_};
}

void TBarcodeFile::Restore(const Snapshot& snapshot) {
  lines_ = snapshot.Lines;
  bar_text_font_ = snapshot.BarTextFont;
  up_text_font_ = snapshot.UpTextFont;
  down_text_font_ = snapshot.DownTextFont;
  modified_ = true;
}

void TBarcodeFile::SaveToFile(const std::string& path) const { WriteTextLines(path, lines_); }

void TBarcodeFile::Save() {
  SaveToFile(FileName);
  modified_ = false;
}

void TBarcodeFile::Reset() {
  FileName.clear();
  // Lines are not cleared, so on a used store every default goes through Write and its events,
  // existing lines keep their place, and keys Reset does not write stay as they were.
  SetBarAutoModul(true);
  SetBarHeight(8);
  SetBarGap(2);
  SetBarColor(0);
  SetBarType(0);
  SetBarSelfStyle(true);
  SetUpText(GBK("品牌"));
  SetUpTextRowGap(0);
  SetUpTextBarGap(1);
  SetUpTextAlignment(2);
  // The font objects are set directly and no font line is written, so a new template has no font
  // key lines.
  up_text_font_.Name = GBK("宋体");
  up_text_font_.SetSize(9);
  SetDownText(GBK("产品名称"));
  SetDownTextRowGap(0);
  SetDownTextBarGap(1);
  SetDownTextAlignment(2);
  down_text_font_.Name = GBK("宋体");
  down_text_font_.SetSize(9);
  bar_text_font_.Name = "OCR-B 10 BT";
  bar_text_font_.SetSize(8);
  // Set only when empty, so a Reset keeps a start text the store already holds.
  if (BarTextStart().empty()) SetBarTextStart("12345678");
  SetBarTextGap(0);
  SetBarTextVisible(true);
  SetBarTextLeftDecorate("");
  SetBarTextRightDecorate("");
  SetLabelWidth(40);
  SetLabelHeight(30);
  SetBarNumInOne(1);
  SetLabelPutDirection(0);
  SetPrintInternalLine(true);
  SetPrintInternalCutLine(false);
  SetPageCenterFooter(GBK("打印 [日期]"));
  SetPageRightFooter(GBK("第 [页号] 页，共 [总页数] 页"));
  SetPageRowGap(5);
  SetPageColGap(5);
  SetPageLeftGap(4);
  SetPageTopGap(4);
  SetPrinter(GBK("默认"));
  SetRows(0);
  SetCols(0);
  SetPrintGrid(false);
  SetPrintCutLine(true);
  SetPrintHeaderFooter(true);
  SetLSHStart("");
  SetLSHBegin(1);
  SetLSHEnd(1);
  SetLSHInc(1);
  SetLSHSum(100);
  // Every write above set modified_, so it is cleared last.
  modified_ = false;
}

}  // namespace tagpress

/*
 * Hashes the template's lines into a 64-bit value, and for a composition also the start cell and
 * each record's digits and texts. Both public functions feed one Fingerprint in a fixed order, so
 * the same inputs always give the same value.
 */
#include "app/page_freshness.h"

#include <string>

namespace tagpress {

namespace {

// FNV-1a, 64 bits; every text ends with a separator byte so that moving a
// character from one text into the next changes the result.
class Fingerprint {
 public:
  void Add(const std::string& text) {
    for (const char c : text) Byte(static_cast<unsigned char>(c));
    Byte(0x1F);
  }
  // Numbers go in as decimal text followed by the separator, so 12 then 3 hashes differently from
  // 1 then 23.
  void Add(long long number) { Add(std::to_string(number)); }
  std::uint64_t Value() const { return hash_; }

 private:
  void Byte(unsigned char byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001B3ULL;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

void AddTemplate(Fingerprint& print, const TBarcodeFile& tpl) {
  // The line count comes first, so that in a composition fingerprint the template's lines stay
  // apart from the start cell and record fields that follow them.
  print.Add(static_cast<long long>(tpl.Lines().size()));
  for (const std::string& line : tpl.Lines()) print.Add(line);
}

}  // namespace

std::uint64_t TemplateFingerprint(const TBarcodeFile& tpl) {
  Fingerprint print;
  AddTemplate(print, tpl);
  return print.Value();
}

std::uint64_t CompositionFingerprint(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                     const ComposeStart& start) {
  Fingerprint print;
  AddTemplate(print, tpl);
  print.Add(start.PageNo);
  print.Add(start.Row);
  print.Add(start.Col);
  const int count = records.RecordCount();
  print.Add(count);
  TLabelRecord record;
  // Records are numbered 1 to RecordCount for GetRecord; one record object is reused for every
  // read.
  for (int k = 1; k <= count; ++k) {
    records.GetRecord(k, record);
    print.Add(record.Digits);
    print.Add(record.UpText);
    print.Add(record.DownText);
  }
  return print.Value();
}

}  // namespace tagpress

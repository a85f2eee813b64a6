/*
 * Reads one sheet of an .xlsx workbook into a record table. It opens the zip package with QuaZip
 * and streams each XML part with QXmlStreamReader. A Workbook object holds the state the parts
 * share: the bytes unpacked so far (checked against kMaxWorkbookUnpackedBytes), the 1904 date
 * flag, the shared strings and the number format of each cell style. ReadXlsxTable calls Open,
 * SheetEntry, ReadSharedStrings, ReadStyles and ReadSheet in that order, because cells refer to
 * strings and styles by index. Every failure leaves through Fail as an ERecordSourceError that
 * names the file.
 */
#include "data/qt/xlsx_reader.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "data/sheet_cells.h"
#include "data/workbook_messages.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

// Turns Qt text into GBK by way of UTF-8, the encoding every cell of the table uses.
std::string Gbk(QStringView text) { return Utf8ToGbk(text.toUtf8().toStdString()); }

class Workbook {
 public:
  // zip_ is built from path_, not from the moved-from parameter. This works because path_ is
  // declared before zip_ and is therefore initialized first.
  explicit Workbook(std::string path) : path_(std::move(path)), zip_(QString::fromStdString(path_)) {}

  [[noreturn]] void Fail(const std::string& reason) const { throw ERecordSourceError(WorkbookError(path_, reason)); }

  void Open() {
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly)) Fail(Gbk(file.errorString()));
    // An encrypted workbook is a compound document holding the encrypted package.
    if (file.read(4) == QByteArray("\xD0\xCF\x11\xE0", 4)) Fail(PasswordReason());
    // The file is only probed here; QuaZip then opens the path again by itself.
    file.close();
    if (!zip_.open(QuaZip::mdUnzip))
      Fail(GBK("不是 xlsx 工作簿，或文件已损坏（zip 错误 ") + std::to_string(zip_.getZipError()) + GBK("）"));
  }

  // The unpacked entry; empty when the workbook lacks it and `needed` is false.
  QByteArray Entry(const QString& name, bool needed) {
    // A part that is absent is fatal only when `needed` is set; optional parts come back empty.
    if (!zip_.setCurrentFile(name)) {
      if (needed) Fail(GBK("缺少 ") + Gbk(name));
      return {};
    }
    // A size announced beyond the limit is refused before unpacking; the
    // bytes are counted too, as the announcement may lie.
    QuaZipFileInfo64 info;
    // Example: with 500 MiB already unpacked and an entry announcing 20 MiB, the sum of 520 MiB is
    // over 512 MiB, so the entry is refused unread. The size is clamped to the limit plus one so
    // that a huge announced size cannot overflow the signed sum. If the info cannot be read, only
    // the counting loop guards.
    if (zip_.getCurrentFileInfo(&info) &&
        static_cast<std::int64_t>(std::min<quint64>(info.uncompressedSize, kMaxWorkbookUnpackedBytes + 1)) + unpacked_ >
            kMaxWorkbookUnpackedBytes)
      TooLarge();
    QuaZipFile entry(&zip_);
    if (!entry.open(QIODevice::ReadOnly))
      Fail(GBK("无法解压 ") + Gbk(name) + GBK("（zip 错误 ") + std::to_string(entry.getZipError()) + GBK("）"));
    QByteArray bytes;
    // Reading in 64 KiB chunks lets the running total be checked after each chunk rather than
    // after the whole entry.
    char buffer[1 << 16];
    for (;;) {
      const qint64 got = entry.read(buffer, sizeof buffer);
      if (got < 0) Fail(GBK("无法解压 ") + Gbk(name));
      if (got == 0) break;
      // unpacked_ adds up across every entry read, so the limit applies to the whole workbook, not
      // to each part.
      unpacked_ += got;
      if (unpacked_ > kMaxWorkbookUnpackedBytes) TooLarge();
      bytes.append(buffer, got);
    }
    // A read that ends with zero bytes can still have failed; the error code after the loop
    // catches that case.
    if (entry.getZipError() != 0) Fail(GBK("无法解压 ") + Gbk(name));
    return bytes;
  }

  [[noreturn]] void TooLarge() const {
    // Shifting right by 20 gives the limit in MiB, 512 for the current constant.
    Fail(GBK("解压后超过 ") + std::to_string(kMaxWorkbookUnpackedBytes >> 20) + GBK(" MiB，没有读入"));
  }

  // The message names the part and the line where the parser stopped.
  void CheckXml(const QXmlStreamReader& xml, const QString& name) const {
    if (xml.hasError())
      Fail(Gbk(name) + GBK(" 第 ") + std::to_string(xml.lineNumber()) + GBK(" 行：") + Gbk(xml.errorString()));
  }

  // ---- parts of the workbook
  QString SheetEntry(const std::string& sheet) {
    // Finds the sheet in workbook.xml by name, or takes the first sheet element when the name is
    // empty, and keeps its relationship id. It then looks that id up in the workbook's
    // relationships to get the sheet's part. The scan continues past a match, so a workbookPr
    // element anywhere still sets date1904_.
    const QString workbook = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader xml(Entry(workbook, true));
    QString id;
    bool found = false;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"workbookPr") {
        const QStringView value = xml.attributes().value(QLatin1StringView("date1904"));
        date1904_ = value == u"1" || value == u"true";
      } else if (xml.name() == u"sheet" && !found) {
        // The comparison is made in GBK because TRecordSource::Sheet holds GBK text.
        if (sheet.empty() || Gbk(xml.attributes().value(QLatin1StringView("name"))) == sheet) {
          // Matching on the local name "id" finds the namespaced relationship attribute whatever
          // prefix it carries.
          for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.name() == u"id") id = attribute.value().toString();
          found = true;
        }
      }
    }
    CheckXml(xml, workbook);
    if (!found) Fail(sheet.empty() ? GBK("没有工作表") : MissingSheetReason(sheet));
    const QString rels_name = QStringLiteral("xl/_rels/workbook.xml.rels");
    QXmlStreamReader rels(Entry(rels_name, true));
    while (!rels.atEnd()) {
      if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship" &&
          rels.attributes().value(QLatin1StringView("Id")) == id) {
        QString target = rels.attributes().value(QLatin1StringView("Target")).toString();
        // Example: Target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". An absolute
        // "/xl/worksheets/sheet1.xml" loses its leading slash, since zip entry names have none.
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      }
    }
    CheckXml(rels, rels_name);
    // Reached when no relationship carries the id, including the case where the sheet element had
    // no id.
    Fail(GBK("缺少工作表的内容"));
  }

  // Each si element adds one entry to shared_ in document order, so a cell's index points straight
  // at its string. Runs in t elements are joined together. Text inside rPh elements is skipped,
  // with the phonetic counter tracking how deep the reader is in them. If the part is absent,
  // shared_ stays empty and any shared-string cell fails later.
  void ReadSharedStrings() {
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    const QByteArray bytes = Entry(name, false);
    if (bytes.isEmpty()) return;
    QXmlStreamReader xml(bytes);
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
      switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
          if (xml.name() == u"si") text.clear();
          else if (xml.name() == u"rPh") ++phonetic;
          else if (xml.name() == u"t" && phonetic == 0) text += xml.readElementText();
          break;
        case QXmlStreamReader::EndElement:
          // An si element with no text still adds an empty entry, which keeps every later index
          // aligned.
          if (xml.name() == u"si") shared_.push_back(Gbk(text));
          else if (xml.name() == u"rPh") --phonetic;
          break;
        default: break;
      }
    }
    CheckXml(xml, name);
  }

  // Builds formats_ with one entry per xf inside cellXfs, so a cell's s attribute indexes it
  // directly. The in_cell_xfs flag leaves out xf elements found elsewhere. A custom numFmt id
  // takes precedence over the built-in format with the same id.
  void ReadStyles() {
    const QString name = QStringLiteral("xl/styles.xml");
    const QByteArray bytes = Entry(name, false);
    if (bytes.isEmpty()) return;
    QXmlStreamReader xml(bytes);
    QHash<int, TSheetNumberFormat> custom;
    bool in_cell_xfs = false;
    while (!xml.atEnd()) {
      const QXmlStreamReader::TokenType token = xml.readNext();
      // This test comes before the StartElement filter because it looks at an end tag.
      if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") in_cell_xfs = false;
      if (token != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"numFmt") {
        custom.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                      SheetNumberFormat(xml.attributes().value(QLatin1StringView("formatCode")).toString().toStdString()));
      } else if (xml.name() == u"cellXfs") {
        in_cell_xfs = true;
      } else if (xml.name() == u"xf" && in_cell_xfs) {
        const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
        formats_.push_back(custom.contains(id) ? custom.value(id) : BuiltInNumberFormat(id));
      }
    }
    CheckXml(xml, name);
  }

  // Turns the 1-based references of rows and cells into 0-based grid positions. Example: a row
  // with r="3" goes to row 2, and a following row without r goes to row 3. A cell whose reference
  // yields no column takes next_column, which is one past the previous cell, or 0 for the first
  // cell in the row.
  TRecordTable ReadSheet(const QString& name, bool header) {
    QXmlStreamReader xml(Entry(name, true));
    TSheetGrid grid(path_);
    int row = -1, next_column = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"row") {
        const QStringView r = xml.attributes().value(QLatin1StringView("r"));
        row = r.isEmpty() ? row + 1 : r.toInt() - 1;
        next_column = 0;
      } else if (xml.name() == u"c") {
        const std::string ref = xml.attributes().value(QLatin1StringView("r")).toString().toStdString();
        const int column = ColumnOfCellRef(ref).value_or(next_column);
        // A cell's own reference overrides the row taken from its row element.
        if (const std::optional<int> r = RowOfCellRef(ref)) row = *r;
        next_column = column + 1;
        const QString type = xml.attributes().value(QLatin1StringView("t")).toString();
        const int style = xml.attributes().value(QLatin1StringView("s")).toInt();
        // ReadCell consumes everything up to the closing c tag, so the cell's children never reach
        // this loop.
        grid.Put(row, column, ReadCell(xml, type, style));
      }
    }
    CheckXml(xml, name);
    // The grid is moved into Table because it is not used again.
    return std::move(grid).Table(header);
  }

 private:
  // Reads the cell's element up to its end.
  TSheetCell ReadCell(QXmlStreamReader& xml, const QString& type, int style) {
    // The texts of v and t elements are joined, which also covers an inline string made of several
    // runs. A cell with neither element comes back as an empty cell.
    QString value;
    bool has_value = false;
    while (!xml.atEnd()) {
      const QXmlStreamReader::TokenType token = xml.readNext();
      if (token == QXmlStreamReader::EndElement && xml.name() == u"c") break;
      if (token != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"v" || xml.name() == u"t") {
        value += xml.readElementText();
        has_value = true;
      }
    }
    if (!has_value) return {};
    // A shared-string cell holds an index into shared_; an index that is not a number or is out of
    // range fails the whole read.
    if (type == u"s") {
      bool ok = false;
      const qsizetype index = value.toLongLong(&ok);
      if (!ok || index < 0 || index >= static_cast<qsizetype>(shared_.size())) Fail(GBK("共享字符串的编号无效"));
      return {shared_[index], FieldKind::Text};
    }
    // Booleans become the text TRUE or FALSE.
    if (type == u"b") return {value == u"1" ? "TRUE" : "FALSE", FieldKind::Text};
    // A date cell keeps only its first ten characters, the yyyy-mm-dd part of its timestamp.
    if (type == u"d") return {Gbk(value).substr(0, 10), FieldKind::Date};
    // Formula strings, inline strings and error values are kept as their text.
    if (type == u"str" || type == u"inlineStr" || type == u"e") return {Gbk(value), FieldKind::Text};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that does not parse as a number is kept as text rather than rejected.
    if (!ok) return {Gbk(value), FieldKind::Text};
    // A missing s attribute reads as style 0. A style outside formats_, including any style when
    // styles.xml is absent, uses a default-constructed format.
    const TSheetNumberFormat format =
        style >= 0 && style < static_cast<int>(formats_.size()) ? formats_[style] : TSheetNumberFormat{};
    return NumberCell(number, format, date1904_);
  }

  std::string path_;
  QuaZip zip_;
  std::int64_t unpacked_ = 0;
  bool date1904_ = false;
  std::vector<std::string> shared_;
  std::vector<TSheetNumberFormat> formats_;
};

}  // namespace

TRecordTable ReadXlsxTable(const std::string& path, const std::string& sheet, bool header) {
  Workbook workbook(path);
  workbook.Open();
  const QString entry = workbook.SheetEntry(sheet);
  workbook.ReadSharedStrings();
  workbook.ReadStyles();
  return workbook.ReadSheet(entry, header);
}

}  // namespace tagpress

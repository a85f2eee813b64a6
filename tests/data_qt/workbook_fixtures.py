#!/usr/bin/python3
"""Writes the workbooks the record-source tests read, with independent
writers: openpyxl and XlsxWriter for .xlsx, xlwt for .xls. Damaged and
hostile workbooks are put together with zipfile.

usage: workbook_fixtures.py OUTDIR [ROWS]   (ROWS: rows of big.xlsx)
"""
import datetime
import os
import sys
import zipfile

import openpyxl
import xlsxwriter
import xlwt

out = sys.argv[1]
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
os.makedirs(out, exist_ok=True)


def path(name):
    return os.path.join(out, name)


# goods.xlsx: text, 13-digit numbers, decimals, dates, empty and merged
# cells, Chinese text, a cell of two lines; a second sheet.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "商品"
ws.append(["条码", "名称", "价格", "日期", "备注"])
ws.append([6901234567892, "Green Tea 500g", 12.5, datetime.date(2024, 3, 5), "第一行\n第二行, 逗号"])
ws.append([6920000000018, "苹果", 3, None, None])
ws.append([6920000000025, "梨", 0.125, datetime.date(1999, 12, 31), "x"])
ws.append([6920000000032, "合并单元", None, None, None])
ws.merge_cells("B5:C5")
for r in range(2, 5):
    ws.cell(row=r, column=3).number_format = "0.00"
    ws.cell(row=r, column=4).number_format = "yyyy-mm-dd"
ws.cell(row=4, column=3).number_format = "0.000"
other = wb.create_sheet("其他")
other.append(["k", "v"])
other.append(["甲", 1])
wb.save(path("goods.xlsx"))

# formulas.xlsx: formulas with the results the writer stores.
wx = xlsxwriter.Workbook(path("formulas.xlsx"))
sheet = wx.add_worksheet()
sheet.write_number("A1", 21)
sheet.write_formula("B1", "=A1*2", None, 42)
sheet.write_formula("C1", '="a"&"b"', None, "ab")
wx.close()

# goods.xls
xb = xlwt.Workbook(encoding="utf-8")
xs = xb.add_sheet("货品")
date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
for c, text in enumerate(["条码", "名称", "价格", "日期"]):
    xs.write(0, c, text)
xs.write(1, 0, 6901234567892)
xs.write(1, 1, "Green Tea 500g")
xs.write(1, 2, 12.5)
xs.write(1, 3, datetime.date(2024, 3, 5), date_style)
xs.write(2, 0, 6920000000018)
xs.write(2, 1, "苹果")
xs.write(2, 2, 3)
xb.add_sheet("空")
xb.save(path("goods.xls"))

# big.xlsx: ROWS rows of three columns.
big = openpyxl.Workbook(write_only=True)
bs = big.create_sheet()
for i in range(1, rows + 1):
    bs.append([6900000000000 + i, "item %d" % i, "shop"])
big.save(path("big.xlsx"))

# Hand-made parts for what the writers above do not produce.
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
                 'package/2006/content-types"/>')
WORKBOOK = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/'
            'spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
        'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')


def sheet_xml(rows_xml):
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/'
            'spreadsheetml/2006/main"><sheetData>' + rows_xml + '</sheetData></worksheet>')


def handmade(name, sheet, shared=None):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", RELS)
        z.writestr("xl/worksheets/sheet1.xml", sheet)
        if shared is not None:
            z.writestr("xl/sharedStrings.xml", shared)


handmade("inline.xlsx", sheet_xml('<row r="1"><c r="A1" t="inlineStr"><is><t>内联 文本</t></is></c>'
                                  '<c r="B1" t="b"><v>1</v></c></row>'))
handmade("lastrow.xlsx", sheet_xml('<row r="1"><c r="A1" t="inlineStr"><is><t>first</t></is></c></row>'
                                   '<row r="1048576"><c r="A1048576" t="inlineStr"><is><t>last</t></is></c></row>'))
handmade("farrow.xlsx", sheet_xml('<row r="2000000000"><c t="inlineStr"><is><t>far</t></is></c></row>'))
handmade("bigcell.xlsx", sheet_xml('<row r="1"><c r="A1" t="inlineStr"><is><t>' + "x" * (1 << 20) +
                                   '</t></is></c></row>'))
handmade("badutf8.xlsx", sheet_xml('<row r="1"><c r="A1" t="s"><v>0</v></c></row>'),
         shared=b'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/'
                b'spreadsheetml/2006/main"><si><t>bad \xff\xfe text</t></si></sst>')
handmade("badindex.xlsx", sheet_xml('<row r="1"><c r="A1" t="s"><v>7</v></c></row>'),
         shared='<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/'
                'spreadsheetml/2006/main"><si><t>only</t></si></sst>')

# A zip bomb: a sheet that unpacks to 600 MiB of blanks.
with zipfile.ZipFile(path("bomb.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml", WORKBOOK)
    z.writestr("xl/_rels/workbook.xml.rels", RELS)
    with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as f:
        block = b" " * (1 << 20)
        for _ in range(600):
            f.write(block)

# A damaged workbook: the first half of goods.xlsx.
data = open(path("goods.xlsx"), "rb").read()
open(path("damaged.xlsx"), "wb").write(data[: len(data) // 2])
data = open(path("goods.xls"), "rb").read()
open(path("damaged.xls"), "wb").write(data[: len(data) // 2])
# An encrypted workbook is a compound document, not a zip file.
open(path("locked.xlsx"), "wb").write(bytes.fromhex("D0CF11E0A1B11AE1") + bytes(504))

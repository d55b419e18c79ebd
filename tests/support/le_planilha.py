#!/usr/bin/env python3
"""Reads a saved .xlsx with openpyxl, a reader this project did not write, and prints what a
spreadsheet user would find in its first sheet as JSON: every non-empty cell with its value,
type (n number, d date, s text) and number format, and the width of each column."""
import datetime
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = []
for row in sheet.iter_rows():
    for cell in row:
        value = cell.value
        if value is None:
            continue
        if isinstance(value, bool):
            kind = 's'
        elif isinstance(value, (int, float)):
            kind = 'n'
        elif isinstance(value, (datetime.datetime, datetime.date)):
            kind = 'd'
            value = value.isoformat()
        else:
            kind = 's'
        cells.append({'row': cell.row, 'column': cell.column, 'type': kind, 'value': value,
                      'format': cell.number_format, 'align': cell.alignment.horizontal})
widths = {}
for letter, dimension in sheet.column_dimensions.items():
    for column in range(dimension.min or openpyxl.utils.column_index_from_string(letter),
                        (dimension.max or openpyxl.utils.column_index_from_string(letter)) + 1):
        widths[str(column)] = dimension.width
print(json.dumps({'title': sheet.title, 'cells': cells, 'widths': widths}))

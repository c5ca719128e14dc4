#pragma once

#include "data/tables/column_schema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A cell, header or row that a table source refuses, with where it stands (line and column from 1).
struct TableImportError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    /// "file:line:column: message".
    std::string ToString() const;
};

/// The outcome of converting one table source: the table file, or the reasons it was refused.
struct TableImport {
    std::vector<std::uint8_t> bytes;
    std::vector<TableImportError> errors;

    bool Ok() const { return errors.empty(); }
};

/// Turns a table source into a table file. The source is UTF-8 CSV: a header row naming the table's columns in
/// order, then one row per record; a field may be quoted ("" is a quote inside one). An empty number cell is 0
/// and an empty bool cell false; bools are true, false, 1 or 0. List elements are separated by "|", and an empty
/// cell is an empty list. A wrong header, a cell that is not of its column's type, and a repeated key are refused.
TableImport ImportCsvTable(const TableSpec& spec, std::string_view csvText, std::string_view fileName);

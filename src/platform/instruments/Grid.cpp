/*
 * Keeps a table of texts row by row in one vector, growing when a write falls outside it and
 * ignoring positions beyond the fixed maximum.
 */
#include "platform/instruments/Grid.h"

#include <algorithm>

namespace instruments {

Grid::Grid(vb::Form& form, std::string name, int16_t index)
    : Instrument(form, "Grid", std::move(name), index) {}

void Grid::resize(int32_t rows, int32_t cols) {
  rows = std::clamp(rows, 0, MaxRows);
  cols = std::clamp(cols, 0, MaxCols);
  if (rows == rows_ && cols == cols_) return;
  // A new width moves every row after the first: cell (1, 2) goes from index 5 to 6 when three
  // columns become four.
  std::vector<std::string> cells(size_t(rows) * size_t(cols));
  for (int32_t r = 0; r < std::min(rows, rows_); ++r)
    for (int32_t c = 0; c < std::min(cols, cols_); ++c)
      cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  changed();
}

const std::string& Grid::cell(int32_t row, int32_t col) const {
  // Static, so the returned reference stays valid.
  static const std::string empty;
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return empty;
  return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void Grid::setCell(int32_t row, int32_t col, std::string text) {
  if (row < 0 || col < 0 || row >= MaxRows || col >= MaxCols) return;
  // The max keeps the other dimension from shrinking: writing (5, 0) in a 2 by 3 grid makes it 6
  // by 3.
  if (row >= rows_ || col >= cols_) resize(std::max(rows_, row + 1), std::max(cols_, col + 1));
  std::string& cellText = cells_[size_t(row) * size_t(cols_) + size_t(col)];
  if (cellText == text) return;
  cellText = std::move(text);
  changed();
}

// Empties the texts but keeps the size.
void Grid::clear() {
  bool any = false;
  for (std::string& s : cells_)
    if (!s.empty()) {
      s.clear();
      any = true;
    }
  if (any) changed();
}

}  // namespace instruments

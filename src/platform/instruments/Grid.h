#pragma once
// A table of texts the developer windows fill with numbers. Writing a cell beyond the present
// size grows the table to hold it; reading outside gives "".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/instruments/Instrument.h"

namespace instruments {

class Grid : public Instrument {
 public:
  Grid(vb::Form& form, std::string name, int16_t index = -1);

  int32_t rows() const { return rows_; }
  int32_t cols() const { return cols_; }
  // Keeps the cells that still fit; new cells are empty. Negative sizes count as 0.
  void resize(int32_t rows, int32_t cols);
  void setRows(int32_t rows) { resize(rows, cols_); }
  void setCols(int32_t cols) { resize(rows_, cols); }

  const std::string& cell(int32_t row, int32_t col) const;
  // A negative row or column, or one past the growth limit, is ignored.
  void setCell(int32_t row, int32_t col, std::string text);
  void clear();  // every cell empty, size kept

  static constexpr int32_t MaxRows = 10000;
  static constexpr int32_t MaxCols = 256;

 private:
  int32_t rows_ = 0;
  int32_t cols_ = 0;
  std::vector<std::string> cells_;  // row-major
};

}  // namespace instruments

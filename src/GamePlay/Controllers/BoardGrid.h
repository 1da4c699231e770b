#pragma once
// A rows x columns array of plain pointers indexed [row, column]. Reads outside the board give
// null and writes outside it are ignored, so no caller can index past the grid.

#include <vector>

#include "Engine/Math.h"

namespace Tolvar::Controller {

template <class T>
class BoardGrid {
  public:
    BoardGrid() = default;
    BoardGrid(int rows, int cols)
        : rows_(rows > 0 ? rows : 0),
          cols_(cols > 0 ? cols : 0),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), nullptr) {}

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Contains(int x, int y) const { return x >= 0 && x < rows_ && y >= 0 && y < cols_; }
    bool Contains(Engine::Int2 c) const { return Contains(c.x, c.y); }

    T* At(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : nullptr; }
    T* At(Engine::Int2 c) const { return At(c.x, c.y); }
    void Set(Engine::Int2 c, T* value) {
        if (Contains(c)) cells_[Index(c.x, c.y)] = value;
    }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(y);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<T*> cells_;
};

}  // namespace Tolvar::Controller
